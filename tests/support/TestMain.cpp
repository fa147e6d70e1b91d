#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Tests send nothing off this machine: unless a test starts a server of its
  // own, the connectivity check and the time fetch ask a closed loopback port.
  setenv("HOOPFLING_PROBE_URL", "http://127.0.0.1:9/", 0);
  setenv("HOOPFLING_TIME_URL", "http://127.0.0.1:9/", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
