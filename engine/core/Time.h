// Game time as the frame loop sees it. Scaled time runs at TimeScale() times
// real time; a scale of 0 stops scaled time, physics steps and scaled timers.
// During a physics step, DeltaTime() is the fixed step. All values belong to
// the current Engine and are read on the main thread.
#pragma once

#include <cstdint>

namespace hf {

class Time {
 public:
  /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
  static float DeltaTime();
  /// Real seconds of this frame, unaffected by the time scale.
  static float UnscaledDeltaTime();
  /// Length of one physics step in scaled seconds (0.02).
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Scaled seconds since the engine started.
  static double Now();
  /// Real seconds since the engine started (the virtual clock in tests).
  static double RealNow();
  /// Scaled seconds at the start of the current physics step.
  static double FixedNow();
  static int64_t FrameCount();
  /// Physics steps run since the engine started.
  static int64_t StepCount();
  /// True while FixedUpdate and the physics step run.
  static bool InFixedStep();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace hf
