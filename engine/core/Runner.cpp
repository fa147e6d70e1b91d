/*
 * Advances the engine frame by frame, passing either the fixed step or, in RealFrame(), the
 * steady-clock time since its previous call.
 */
#include "engine/core/Runner.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace hf {

void Runner::RunFrames(int n) {
  for (int i = 0; i < n; ++i) engine_.Frame(frameSeconds_);
}

void Runner::RunSeconds(double seconds) {
  // The 1e-9 absorbs rounding, so a quotient of 60.0000000001 gives 60 frames, not 61.
  int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
  RunFrames(frames);
}

bool Runner::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    engine_.Frame(frameSeconds_);
    if (done()) return true;
  }
  return false;
}

void Runner::RealFrame() {
  auto now = std::chrono::steady_clock::now();
  double dt = haveLast_ ? std::chrono::duration<double>(now - last_).count() : frameSeconds_;
  haveLast_ = true;
  last_ = now;
  engine_.Frame(dt);
}

}  // namespace hf
