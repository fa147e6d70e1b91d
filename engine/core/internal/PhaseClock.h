// PhaseClock: real time this process has spent in the engine's physics phase
// (every system's PhysicsStep: the rigid-body worlds, without the
// components' FixedUpdate), summed over all engines. Benchmarks divide work
// by it to get the bound that physics alone sets. Main thread only.
#pragma once

namespace hf {

class PhaseClock {
 public:
  /// Seconds spent in physics phases so far.
  static double PhysicsSeconds();
  /// Adds one phase's length (called by the engine).
  static void AddPhysics(double seconds);
};

}  // namespace hf
