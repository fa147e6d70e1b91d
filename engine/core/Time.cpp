/*
 * Static access to the current Engine's clock: C() fetches it anew on each call, so nothing is
 * kept here. FixedDeltaTime() alone bypasses the clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace hf {
namespace {
Engine::Clock& C() {
  return Engine::Get().clock();
}
}  // namespace

float Time::DeltaTime() {
  return C().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return C().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return Engine::kFixedStep;
}
float Time::TimeScale() {
  return C().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale becomes 0, so -0.5 stops scaled time just as 0 does; there is no upper limit.
  C().timeScale = std::max(0.0f, scale);
}
double Time::Now() {
  return C().now;
}
double Time::RealNow() {
  return C().realNow;
}
double Time::FixedNow() {
  return C().fixedNow;
}
int64_t Time::FrameCount() {
  return C().frameCount;
}
int64_t Time::StepCount() {
  return C().stepCount;
}
bool Time::InFixedStep() {
  return C().inFixedStep;
}
int Time::TargetFrameRate() {
  return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  C().targetFrameRate = fps;
}

}  // namespace hf
