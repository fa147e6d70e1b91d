// ParticleSystem component: a ParticleEmitter at its object's transform
// (emitting along the transform's forward), stepped by the render system
// after LateUpdate with the scaled frame time, so a time scale of 0 freezes
// it. Play, Stop, Pause and Clear also reach the particle systems on child
// objects: a burst with sparks and smoke is one call. "settings" in scene
// files holds the emitter settings; playOnStart starts it on Start.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"

namespace hf {

class ParticleSystem : public Component {
 public:
  ParticleSettings settings;
  std::shared_ptr<Texture> texture;  ///< null: soft round dots

  void Play();
  void Stop(bool clear = false);
  void Pause();
  void Clear();
  void Emit(int count) { emitter_.Emit(count); }
  /// Applies `settings` after a change at run time.
  void ApplySettings() { emitter_.SetSettings(settings); }

  bool isPlaying() const { return emitter_.isPlaying(); }
  bool isEmitting() const { return emitter_.isEmitting(); }
  bool isPaused() const { return emitter_.isPaused(); }
  int particleCount() const { return emitter_.particleCount(); }
  ParticleEmitter& emitter() { return emitter_; }
  const ParticleEmitter& emitter() const { return emitter_; }

  /// One simulation step at the transform's current pose (the render system calls this).
  void Simulate(float dt);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<ParticleSystem>& t);

 private:
  template <class Fn>
  void ForSelfAndChildren(Fn fn);
  ParticleEmitter emitter_;
};

}  // namespace hf
