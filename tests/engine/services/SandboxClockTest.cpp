// The sandbox clock: due order, work scheduled while it runs, cancellation.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/SandboxClock.h"

namespace hf {
namespace {

TEST(SandboxClock, RunsDueWorkInDueOrderAndLeavesNewWorkForTheNextPass) {
  SandboxClock clock;  // no engine: times are those handed to Advance
  std::string order;
  clock.After(2, [&] { order += "b"; });
  clock.After(1, [&] { order += "a"; });
  clock.After(2, [&] { order += "c"; });  // same due time as "b": scheduling order decides
  auto dropped = clock.After(1.5, [&] { order += "x"; });
  clock.After(5, [&] { order += "late"; });
  clock.Cancel(dropped);
  clock.Advance(0.5);
  EXPECT_EQ(order, "");
  clock.Advance(1);
  EXPECT_EQ(order, "a");
  clock.After(1.5, [&] {
    order += "d";
    clock.After(0, [&] { order += "e"; });
  });
  clock.Advance(3);
  EXPECT_EQ(order, "abcd") << "work scheduled during a pass waits for the next one";
  clock.Advance(3);
  EXPECT_EQ(order, "abcde");
  EXPECT_EQ(clock.Pending(), 1u);
}

}  // namespace
}  // namespace hf
