#include <cstdio>

int main(int argc, char** argv) {
  std::puts("Hoopfling: engine loop not built yet");
  return 0;
}
