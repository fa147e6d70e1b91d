#include "game/core/ReplayState.h"
#include "game/gameplay/Hoop.h"

#include <algorithm>
#include <random>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/UISoundEffects.h"

namespace hf {

namespace {
// One colour per value; the marker count carries the value without colour.
constexpr uint32_t kStarColors[] = {0xCD7F32, 0xC0C0C0, 0xFFD700};
}  // namespace

void Hoop::Awake() {
  if (star < 0 || star > 2) {
    HF_LOG_ERROR("Hoop '{}': star index {} is outside 0..2; using 0", gameObject().name(), star);
    star = 0;
  }
  MessageBroker::Default()
      .Receive<Event::Find>()
      .Subscribe([this](const Event::Find& e) {
        if (e.star == star) e.hoop = this;
      })
      .AddTo(*this);
  if (!showStarMarkers) return;
  // Star() diamonds in a row above the rim, facing the side-on camera.
  const int n = Star();
  for (int i = 0; i < n; ++i) {
    GameObject* marker = GameObject::Create("Star Marker", gameObject().scene());
    marker->transform().SetParent(&transform(), false);
    // In front of the backboard, so the side-on camera always sees them.
    marker->transform().SetLocalPosition(
        {-0.4f, 0.9f, (float(i) - float(n - 1) * 0.5f) * 0.35f - 0.2f});
    marker->transform().SetLocalRotation(Quat::Euler(45, 0, 0));
    marker->transform().SetLocalScale({0.05f, 0.22f, 0.22f});
    auto* r = marker->AddComponent<MeshRenderer>();
    r->SetMeshName("box");
    r->SetColor(Color::Hex(kStarColors[star]));
    markers_.emplace_back(marker);
    markerRest_.push_back(marker->transform().localPosition());
  }
}

void Hoop::Update() {
  if (popTime_ < 0 || popTime_ > kPopSeconds) return;
  popTime_ = std::min(kPopSeconds, popTime_ + Time::UnscaledDeltaTime());
  const float f = float(popTime_ / kPopSeconds);
  // Up and out fast, with a small overshoot in size, then settled larger.
  const float rise = 1 - (1 - f) * (1 - f);
  const float grow = 1 + 0.8f * rise + 0.5f * std::sin(3.14159265f * f);
  for (size_t i = 0; i < markers_.size(); ++i) {
    GameObject* m = markers_[i].Get();
    if (!m) continue;
    Vec3 rest = markerRest_[i];
    m->transform().SetLocalPosition({rest.x, rest.y + 0.9f * rise, rest.z * (1 + 0.6f * rise)});
    m->transform().SetLocalScale({0.05f, 0.22f * grow, 0.22f * grow});
  }
  if (popTime_ >= kPopSeconds) popTime_ = kPopSeconds + 1;  // done: the markers stay up
}

void Hoop::ShowParticle() {
  if (ParticleSystem* p = particleSystem.Get()) p->Play();
  if (!markers_.empty()) popTime_ = 0;
  UISoundEffects* ui = UISoundEffects::TryGet();
  if (ui) ui->PlayScore(star);
  if (ui && !audioToPlay.empty()) {
    // The voice line is picked by a generator of its own: a sound must not
    // move the numbers of play (the next endless hoop's place).
    static std::mt19937 voices{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, audioToPlay.size() - 1);
    ui->PlayVO(AudioClip::Load(audioToPlay[pick(voices)]));
  }
  if (!*ReplayState::playing) {
    SettingsStore::Get().SetInt("Shot", star);
    MessageBroker::Default().Publish(Event::ShotHoop{});
  }
  if (SoundEffects* s = SoundEffects::TryGet()) s->playSFX(SoundEffects::Status::ringless);
}

Hoop* Hoop::Find(int32_t star) {
  Event::Find query;
  query.star = star;
  MessageBroker::Default().Publish(query);
  return query.hoop;
}

void Hoop::Describe(TypeBuilder<Hoop>& t) {
  t.Field("particleSystem", &Hoop::particleSystem)
      .Field("star", &Hoop::star)
      .Field("audioToPlay", &Hoop::audioToPlay)
      .Field("showStarMarkers", &Hoop::showStarMarkers);
}

HF_COMPONENT(Hoop);

}  // namespace hf
