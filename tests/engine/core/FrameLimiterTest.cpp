// The window loop's pacing without vsync: frames start one period apart at
// most, a slow frame (or a swap that waited for the display) gets no extra
// wait and does not make later frames shorter, and no target means no limit.
#include "engine/core/FrameLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace hf {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct Case {
  const char* name;
  int fps;
  std::vector<int> frameMicros;    // how long each frame runs before asking again
  std::vector<int> expectedWaits;  // waits handed out, one per frame after the first
};

TEST(FrameLimiterTest, WaitsOutTheRestOfEachPeriod) {
  const Case cases[] = {
      {"fast frames wait for the period", 50, {1000, 1000, 1000}, {19000, 19000, 19000}},
      {"a slow frame gets no wait and no catch-up", 50, {1000, 30000, 1000}, {19000, 0, 19000}},
      {"vsync-paced frames get none", 60, {16700, 16700, 16700}, {0, 0, 0}},
      {"no target frame rate: no limit", 0, {1000, 1000, 1000}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameLimiter limiter;
    auto now = FrameLimiter::Clock::time_point{} + milliseconds(5000);
    EXPECT_EQ(limiter.Next(now, c.fps), FrameLimiter::Clock::duration::zero());  // the first frame
    for (size_t i = 0; i < c.frameMicros.size(); ++i) {
      now += microseconds(c.frameMicros[i]);
      const auto wait = limiter.Next(now, c.fps);
      EXPECT_EQ(std::chrono::duration_cast<microseconds>(wait).count(), c.expectedWaits[i]) << i;
      now += wait;
    }
  }
}

}  // namespace
}  // namespace hf
