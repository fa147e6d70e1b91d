// EngineSystem: a subsystem plugged into the frame loop (physics, rendering,
// input, audio, timers). One instance per type per Engine, created on first
// request with Engine::Get().GetOrCreateSystem<T>(). Systems run in order of
// their kOrder (lower first; ties by creation), inside the phases listed in
// engine/core/Engine.h. Hooks default to nothing.
#pragma once

namespace hf {

class EngineSystem {
 public:
  /// Order among systems within a phase; subclasses shadow it with their own.
  static constexpr int kOrder = 0;

  virtual ~EngineSystem() = default;
  /// Start of a frame, before first-run calls: poll input, finish scene loads.
  virtual void BeginFrame() {}
  /// Each physics step, after every component's FixedUpdate.
  virtual void FixedUpdate(float dt) {}
  /// Each physics step (kFixedStep long), after FixedUpdate: simulate and
  /// deliver contact notices.
  virtual void PhysicsStep() {}
  /// Each physics step, after the simulation: sequences waiting for a step.
  virtual void AfterPhysicsStep() {}
  /// Each frame, after every component's Update.
  virtual void Update() {}
  /// Each frame after Update: timers, delayed deliveries, timed sequences.
  virtual void Timers() {}
  /// Each frame after every component's LateUpdate: cameras, audio.
  virtual void LateFrame() {}
  /// Each frame: drawing (does nothing headless).
  virtual void Draw() {}
  /// End of a frame, after destroyed objects are gone.
  virtual void EndFrame() {}
};

}  // namespace hf
