// UIAudioManager: the music player of the start scene, reached through
// Instance(), and the interface sounds (button, menu, close, buy, flipper) on
// the source of its own object, each interrupting the one before.
// Music: when it first runs it plays the opening voice-over on the music
// source (skipped when the music volume is 0), then fires "triggerTransition"
// on the menu animation. Each frame, unless IsInGame: the menu music starts
// once the opening is over while "Launcher" is the active scene; the game music
// starts when another scene becomes active, and runs until IsInGame is cleared
// (the way back to the menus), after which the menu music starts again.
// Volumes: "BGMVolume" for music, "SFXVolume" for the interface sounds (0 when
// never stored), refreshed on the settings screens' events.
#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIAudioManager : public Component {
 public:
  static constexpr const char* kStartScene = "Launcher";

  Handle<AudioSource> _BGM;
  Handle<Animator> menuAnimation;
  std::shared_ptr<AudioClip> openingVO, introBGM, gameBGM;
  std::shared_ptr<AudioClip> buttonSFX, menuSFX, closeSFX, buySFX, flipperSFX;
  bool IsInGame = false;
  bool atOpening = true;
  bool isAtMenu = false;

  /// The current music player, or null.
  /// The registered instance, or null when there is none.
  static UIAudioManager* TryGet() { return instance_.Get(); }
  static UIAudioManager* Instance() { return TryGet(); }

  void playButtonSFX();
  void playMenuSFX();
  void playCloseSFX();
  void playBuySFX();
  void PlayFlipperSFX();

  AudioSource* interfaceSource() const { return _audio.Get(); }

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<UIAudioManager>& t);

 private:
  void PlayInterface(const std::shared_ptr<AudioClip>& clip);
  void EndOpening();
  static inline Handle<UIAudioManager> instance_;
  Handle<AudioSource> _audio;
};

}  // namespace hf
