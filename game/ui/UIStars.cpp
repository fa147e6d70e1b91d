/*
 * Shows the earned stars one after another, using coroutine sequences started on the component.
 * Tally and Instant clear the row, then call ShowStar for each star, which starts a separate Pop
 * sequence for its scale. The count comes from the stored "Shot" value, which Awake and each
 * scoring hoop copy into `star`. StopStar stops the sequences before it hides the stars, so a
 * running tally cannot bring one back.
 */
#include "game/ui/UIStars.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Sequence.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/UISoundEffects.h"
#include "game/gameplay/HoopEvent.h"
#include "game/ui/UILevelSettingsEvent.h"
#include "game/ui/UISuccessEvent.h"

namespace hf {

HF_COMPONENT(UIStars);

void UIStars::Describe(TypeBuilder<UIStars>& t) {
  t.Field("stars", &UIStars::stars)
      .Field("threeStarParticle", &UIStars::threeStarParticle)
      .Method("PlayStars", &UIStars::PlayStars)
      .Method("PlayInsta3Star", &UIStars::PlayInsta3Star)
      .Method("StopStar", &UIStars::StopStar);
}

namespace {

ParticleSystem* EffectOf(GameObject& object) {
  if (auto* p = object.GetComponent<ParticleSystem>()) return p;
  return object.GetComponentInChildren<ParticleSystem>(true);
}

void PlayStarSound(size_t i) {
  if (UISoundEffects* sounds = UISoundEffects::TryGet()) sounds->PlayStar(int(i));
}

}  // namespace

// The timed sequences; coroutines take what they need as parameters.
class UIStarsSequences {
 public:
  // Runs k from 0 to 1 and squares what remains: at 0.125 s, k is 0.5 and the scale is 1 + 0.6 *
  // 0.25 = 1.15. The handle is resolved again each frame, since the star may be destroyed during
  // the wait. The loop breaks only after the scale has been set to exactly 1.
  static Sequence Pop(Handle<GameObject> object) {
    float t = 0;
    while (GameObject* o = object.Get()) {
      float k = std::min(t / UIStars::kPopSeconds, 1.0f);
      // Eases out from the pop scale to the rest scale.
      float s = 1.0f + (UIStars::kPopScale - 1.0f) * (1.0f - k) * (1.0f - k);
      o->transform().SetLocalScale({s, s, 1});
      if (k >= 1.0f) break;
      co_await NextFrame();
      t += Time::DeltaTime();
    }
  }

  static Sequence Tally(Handle<UIStars> self) {
    UIStars* s = self.Get();
    if (!s) co_return;
    s->HideStars();
    if (s->star > 1) {
      if (GameObject* extra = s->threeStarParticle.Get()) extra->SetActive(true);
    }
    // Fixed for the whole tally, so a hoop scored during the waits does not change how many stars
    // it counts. With 2, stars 0, 1 and 2 appear about a second apart, and the setting is cleared
    // a second after the last.
    const int last = s->star;
    for (int i = 0; i <= last; ++i) {
      s = self.Get();
      if (!s || size_t(i) >= s->stars.size()) break;
      s->ShowStar(size_t(i));
      PlayStarSound(size_t(i));
      co_await WaitForSeconds(UIStars::kStarInterval);
    }
    SettingsStore::Get().SetInt(UIStars::kShotKey, 0);
  }

  static Sequence Instant(Handle<UIStars> self) {
    co_await NextFrame();
    UIStars* s = self.Get();
    if (!s) co_return;
    s->HideStars();
    for (size_t i = 0; i < 3; ++i) {
      s = self.Get();
      if (!s || i >= s->stars.size()) break;
      s->ShowStar(i);
      PlayStarSound(i);
      co_await WaitForSeconds(UIStars::kInstantStarInterval);
    }
  }
};

void UIStars::Awake() {
  instance_ = this;
  // A screen scene loaded after the hoop scored still counts that hoop.
  star = SettingsStore::Get().GetInt(kShotKey, 0);
  MessageBroker& broker = MessageBroker::Default();
  // The handler takes the value from the setting, not from the event, so "Shot" must be stored
  // before ShotHoop is published.
  broker.Receive<HoopEvent::ShotHoop>()
      .Subscribe(
          [this](const HoopEvent::ShotHoop&) { star = SettingsStore::Get().GetInt(kShotKey, 0); })
      .AddTo(*this);
  broker.Receive<UILevelSettingsEvent::Exit>()
      .Subscribe([this](const UILevelSettingsEvent::Exit&) { StopStar(); })
      .AddTo(*this);
  broker.Receive<UILevelSettingsEvent::Retry>()
      .Subscribe([this](const UILevelSettingsEvent::Retry&) { StopStar(); })
      .AddTo(*this);
  broker.Receive<UISuccessEvent::NextLevel>()
      .Subscribe([this](const UISuccessEvent::NextLevel&) { StopStar(); })
      .AddTo(*this);
}

void UIStars::PlayStars() {
  StartSequence(*this, UIStarsSequences::Tally(this));
}

void UIStars::PlayInsta3Star() {
  StartSequence(*this, UIStarsSequences::Instant(this));
}

void UIStars::StopStar() {
  StopSequences(*this);
  if (star > 1) {
    if (GameObject* extra = threeStarParticle.Get()) extra->SetActive(false);
  }
  // Stars stay on screen once counted; the next success screen starts empty.
  HideStars();
}

void UIStars::HideStars() {
  for (auto& held : stars) {
    GameObject* o = held.Get();
    if (!o) continue;
    if (ParticleSystem* effect = EffectOf(*o)) effect->Stop(true);
    // A pop cut short by StopSequences leaves the star enlarged; this restores the rest scale.
    o->transform().SetLocalScale({1, 1, 1});
    o->SetActive(false);
  }
}

// `i` must be below stars.size(); both sequences check that before the call. An empty handle is
// skipped.
void UIStars::ShowStar(size_t i) {
  GameObject* o = stars[i].Get();
  if (!o) return;
  o->SetActive(true);
  if (ParticleSystem* effect = EffectOf(*o)) effect->Play();
  StartSequence(*this, UIStarsSequences::Pop(o));
}

}  // namespace hf
