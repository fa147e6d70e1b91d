// LevelDisplay: what the level's animations call: the spawn and despawn
// sounds on the audio source of its object, and ReplayScene, which reloads the
// active scene (it becomes active again) for the next endless shot and clears
// the ball's point flag.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class LevelDisplay : public Component {
 public:
  std::shared_ptr<AudioClip> spawnLevel;
  std::shared_ptr<AudioClip> despawnLevel;

  /// Plays spawnLevel at the stored sound volume ("SFXVolume", 100 when never stored).
  void PlaySpawnSFX();
  /// Plays despawnLevel at the source's current volume.
  void PlayDespawnSFX();
  void ReplayScene();

  void Awake() override;
  static void Describe(TypeBuilder<LevelDisplay>& t);

 private:
  void PlayClip(const std::shared_ptr<AudioClip>& clip);
  Handle<AudioSource> source_;
};

}  // namespace hf
