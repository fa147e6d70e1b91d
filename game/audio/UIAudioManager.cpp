/*
 * Switches the music between opening, menu and game, and plays interface sounds on a second
 * source. Start sets up both sources and launches the Opening sequence, which clears atOpening
 * when it is done. Update polls that flag and the active scene, while isAtMenu and IsInGame make
 * each track start once instead of on every frame. The interface source is found in Start, so
 * sounds requested before that are dropped.
 */
#include "game/audio/UIAudioManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Sequence.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/UISettingsEvent.h"

namespace hf {

HF_COMPONENT(UIAudioManager);

void UIAudioManager::Describe(TypeBuilder<UIAudioManager>& t) {
  t.Field("_BGM", &UIAudioManager::_BGM)
      .Field("menuAnimation", &UIAudioManager::menuAnimation)
      .Field("openingVO", &UIAudioManager::openingVO)
      .Field("introBGM", &UIAudioManager::introBGM)
      .Field("gameBGM", &UIAudioManager::gameBGM)
      .Field("buttonSFX", &UIAudioManager::buttonSFX)
      .Field("menuSFX", &UIAudioManager::menuSFX)
      .Field("closeSFX", &UIAudioManager::closeSFX)
      .Field("buySFX", &UIAudioManager::buySFX)
      .Field("flipperSFX", &UIAudioManager::flipperSFX)
      .Method("playButtonSFX", &UIAudioManager::playButtonSFX)
      .Method("playMenuSFX", &UIAudioManager::playMenuSFX)
      .Method("playCloseSFX", &UIAudioManager::playCloseSFX)
      .Method("playBuySFX", &UIAudioManager::playBuySFX)
      .Method("PlayFlipperSFX", &UIAudioManager::PlayFlipperSFX);
}

namespace {

Sequence Opening(Handle<UIAudioManager> self) {
  AudioSource* music = self->_BGM.Get();
  // With no music source or a volume of 0 nothing is awaited, so the menu transition fires without
  // delay.
  if (music && music->volume != 0) {
    music->clip = self->openingVO;
    music->Play();
    co_await WaitForSeconds(self->openingVO ? self->openingVO->length() : 0.0);
    // The manager can be destroyed during the voice-over, so the handle is tested before its flag
    // is written.
    if (!self) co_return;
  }
  self->atOpening = false;
  if (self->menuAnimation) self->menuAnimation->SetTrigger("triggerTransition");
}

}  // namespace

void UIAudioManager::Start() {
  instance_ = this;
  _audio = gameObject().GetComponent<AudioSource>();
  SettingsStore& settings = SettingsStore::Get();
  if (_audio) {
    _audio->loop = false;
    _audio->volume = settings.GetFloat("SFXVolume", 0.0f);
  }
  if (_BGM) {
    _BGM->loop = true;
    _BGM->volume = settings.GetFloat("BGMVolume", 0.0f);
  }
  // Opening decides by the music volume whether to play the voice-over, so the stored volume has
  // to be on the source before this.
  StartSequence(*this, Opening(Handle<UIAudioManager>(this)));
  MessageBroker& broker = MessageBroker::Default();
  broker.Receive<UISettingsEvent::UpdateBGM>()
      .Subscribe([this](const UISettingsEvent::UpdateBGM&) {
        if (_BGM) _BGM->volume = SettingsStore::Get().GetFloat("BGMVolume", 0.0f);
      })
      .AddTo(*this);
  broker.Receive<UISettingsEvent::UpdateSFX>()
      .Subscribe([this](const UISettingsEvent::UpdateSFX&) {
        if (_audio) _audio->volume = SettingsStore::Get().GetFloat("SFXVolume", 0.0f);
      })
      .AddTo(*this);
}

void UIAudioManager::Update() {
  if (IsInGame) return;
  Scene* active = Engine::Get().scenes().GetActiveScene();
  bool atStart = active && active->name() == kStartScene;
  // While atOpening is true neither branch applies in the start scene. Once it clears, introBGM
  // starts and isAtMenu becomes true, which closes this branch and arms the one below for the
  // first frame with another active scene.
  if (atStart && !atOpening && !isAtMenu) {
    if (_BGM) {
      _BGM->clip = introBGM;
      _BGM->Play();
    }
    isAtMenu = true;
  } else if (isAtMenu && !atStart) {
    if (_BGM) {
      _BGM->clip = gameBGM;
      _BGM->Play();
    }
    isAtMenu = false;
    // Stops the polling until IsInGame is cleared from outside. If that happens while another
    // scene is still active, neither branch applies and the current track stays until the start
    // scene is active again.
    IsInGame = true;
  }
}

void UIAudioManager::PlayInterface(const std::shared_ptr<AudioClip>& clip) {
  if (!_audio) return;
  _audio->clip = clip;
  _audio->Play();
}

void UIAudioManager::playButtonSFX() {
  PlayInterface(buttonSFX);
}
void UIAudioManager::playMenuSFX() {
  PlayInterface(menuSFX);
}
void UIAudioManager::playCloseSFX() {
  PlayInterface(closeSFX);
}
void UIAudioManager::playBuySFX() {
  PlayInterface(buySFX);
}
void UIAudioManager::PlayFlipperSFX() {
  PlayInterface(flipperSFX);
}

}  // namespace hf
