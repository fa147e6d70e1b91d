/*
 * Runs a spin through three callbacks: OnSpin sets the speed and isSpun, FixedUpdate wears the
 * speed down and books a frame in finishFrame_ when it reaches 0, and Update calls Finish once
 * that frame has come. Finish unlocks the next spin and raises resultShown_, which Accept uses up
 * when it pays. The prize amount stays in PointerScript, which is read once for the panel's text
 * and again for the payment.
 */
#include "game/ui/SpinToWinScript.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/ui/PointerScript.h"
#include "game/ui/TimeGetScript.h"
#include "game/ui/UIManager.h"

namespace hf {

HF_COMPONENT(SpinToWinScript);

void SpinToWinScript::Describe(TypeBuilder<SpinToWinScript>& t) {
  t.Field("wheel", &SpinToWinScript::wheel)
      .Field("spinButton", &SpinToWinScript::spinButton)
      .Field("winningsPanel", &SpinToWinScript::winningsPanel)
      .Field("acceptButton", &SpinToWinScript::acceptButton)
      .Field("wheelBody", &SpinToWinScript::wheelBody)
      .Field("coinIncrementTerm", &SpinToWinScript::coinIncrementTerm)
      .Field("spinSpeedMin", &SpinToWinScript::spinSpeedMin)
      .Field("spinSpeedMax", &SpinToWinScript::spinSpeedMax)
      .Field("spinDecelerationMin", &SpinToWinScript::spinDecelerationMin)
      .Field("spinDecelerationMax", &SpinToWinScript::spinDecelerationMax)
      .Method("OnSpin", &SpinToWinScript::OnSpin)
      .Method("WatchAds", &SpinToWinScript::WatchAds)
      .Method("OnRewardedFinish", &SpinToWinScript::OnRewardedFinish);
}

void SpinToWinScript::Awake() {
  // The static seed is read only here, so changing it leaves wheels that are already awake as they
  // are.
  random_.seed(seed_ ? *seed_ : std::random_device{}());
  if (ui::Button* accept = acceptButton.Get())
    accept->ObserveClick().Subscribe([this] { Accept(); }).AddTo(*this);
}

void SpinToWinScript::OnEnable() {
  adsWatched = SettingsStore::Get().GetInt(kAdsWatchedKey, 0);
}

float SpinToWinScript::Draw(float low, float high) {
  // An empty or reversed range gives low, because uniform_real_distribution requires low <= high.
  if (high <= low) return low;
  return std::uniform_real_distribution<float>(low, high)(random_);
}

void SpinToWinScript::OnSpin() {
  // The button is off during a spin; a call bound elsewhere must not restart one either.
  if (isSpun) return;
  speed = Draw(spinSpeedMin, spinSpeedMax);
  if (ui::Button* spin = spinButton.Get()) spin->interactable = false;
  isSpun = true;
  if (PointerScript* pointer = PointerScript::TryGet()) pointer->SetTriggerOn(true);
  // FixedUpdate puts the body to sleep at the end of a spin, so the next spin has to wake it.
  if (Rigidbody2D* body = wheelBody.Get()) body->WakeUp();
}

void SpinToWinScript::OnRewardedFinish() {
  OnSpin();
  // The count rises before the spin ends, so Finish sees a nonzero adsWatched and leaves the
  // stored time of the last spin as it is.
  ++adsWatched;
  SettingsStore::Get().SetInt(kAdsWatchedKey, adsWatched);
}

void SpinToWinScript::FixedUpdate() {
  if (speed <= 0) return;
  const float d = Draw(spinDecelerationMin, spinDecelerationMax);
  // With a speed of 1000, a deceleration of 300 and a step of 0.02 s the speed drops by 6 to 994.
  // The clamp makes the last step land on exactly 0, which the tests here and in the next step
  // rely on.
  speed = std::max(0.0f, speed - d * float(Time::DeltaTime()));
  Rigidbody2D* body = wheelBody.Get();
  if (body) body->SetAngularVelocity(speed * kDeg2Rad);
  if (speed > 0 || !isSpun) return;
  if (body) body->Sleep();
  // Booked once per spin: with speed at 0, later steps return at the top until OnSpin sets a new
  // speed.
  finishFrame_ = Time::FrameCount() + 1;
}

void SpinToWinScript::Update() {
  if (finishFrame_ >= 0 && Time::FrameCount() >= finishFrame_) Finish();
}

void SpinToWinScript::Finish() {
  finishFrame_ = -1;
  speed = 0;
  if (ui::Button* spin = spinButton.Get()) spin->interactable = true;
  if (GameObject* panel = winningsPanel.Get()) panel->SetActive(true);
  SetUpPanel();
  resultShown_ = true;
  if (adsWatched == 0) {
    if (TimeGetScript* clock = TimeGetScript::TryGet()) clock->StoreLastSpin();
  }
  isSpun = false;
  // The trigger goes off only after SetUpPanel has read the winnings from the pointer.
  if (PointerScript* pointer = PointerScript::TryGet()) pointer->SetTriggerOn(false);
}

void SpinToWinScript::SetUpPanel() {
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playBuySFX();
  GameObject* panel = winningsPanel.Get();
  // The text is looked up as "Reward" under the panel's first child; if that is not there, the
  // panel opens with its text unchanged.
  if (!panel || panel->transform().childCount() == 0) return;
  Transform* reward = panel->transform().GetChild(0)->Find("Reward");
  ui::Text* text = reward ? reward->gameObject().GetComponent<ui::Text>() : nullptr;
  PointerScript* pointer = PointerScript::TryGet();
  if (text)
    text->SetText(Localization::Get().Format(coinIncrementTerm,
                                             {std::to_string(pointer ? pointer->winnings : 0)}));
}

void SpinToWinScript::Accept() {
  // Screen and panel close on every press; only the payment below depends on resultShown_.
  ServiceLocator::Locate<UIManager>().Close(kWheelScreen);
  if (GameObject* panel = winningsPanel.Get()) panel->SetActive(false);
  // One prize per spin, however often the button is pressed before the panel goes.
  if (!resultShown_) return;
  resultShown_ = false;
  PointerScript* pointer = PointerScript::TryGet();
  if (!pointer) return;
  auto& coins = ServiceLocator::Locate<Player>().Coins();
  coins.SetValue(coins.Value() + pointer->winnings);
}

}  // namespace hf
