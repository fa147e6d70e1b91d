// The sandbox clock: real-time delays that ignore the time scale, due order,
// never in the scheduling frame, cancellation.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "tests/engine/services/SandboxFixture.h"

namespace hf {
namespace {

class SandboxClockTest : public test::SandboxTest {};

TEST_F(SandboxClockTest, RunsDueWorkInDueOrderOnRealTimeAndDropsCancelledWork) {
  SandboxClock& clock = services().clock();
  std::string order;
  Time::SetTimeScale(0);  // a paused game: the services still answer
  clock.After(0.35, [&] { order += "b"; });
  clock.After(0.15, [&] { order += "a"; });
  auto dropped = clock.After(0.25, [&] { order += "x"; });
  clock.After(0, [&] { order += "0"; });
  clock.Cancel(dropped);
  EXPECT_EQ(order, "") << "nothing runs inside the call that scheduled it";
  runner().Step();  // frames of 0.1 s
  EXPECT_EQ(order, "0");
  runner().Step();
  EXPECT_EQ(order, "0a");
  runner().RunFrames(3);
  EXPECT_EQ(order, "0ab");
  EXPECT_EQ(clock.Pending(), 0u);
}

}  // namespace
}  // namespace hf
