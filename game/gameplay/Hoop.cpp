#include "game/gameplay/Hoop.h"
#include "game/core/ReplayState.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/UISoundEffects.h"

namespace hf {

std::string Hoop::BadgeTexture(int32_t stars) {
  return "sprites/badges/hoop_badge_" + std::to_string(stars) + ".png";
}

std::shared_ptr<Texture> Hoop::BadgeSprite(int32_t stars) {
  // Endless play reloads its scene for every shot and the level tools load
  // levels by the thousand, some on several threads: decode each file once.
  static std::mutex mutex;
  static std::map<int32_t, std::shared_ptr<Texture>> loaded;
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(stars); it != loaded.end()) return it->second;
  auto texture = Texture::LoadPng(Resources::PathOf(BadgeTexture(stars)));
  // Seen far smaller than the sprite is drawn: mipmaps keep the digit clean.
  if (texture) texture->SetMipmaps(true);
  loaded.emplace(stars, texture);  // a miss too, so it is logged once
  return texture;
}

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
  if (!showBadge) return;
  GameObject* badge = GameObject::Create("Star Badge", gameObject().scene());
  badge->transform().SetParent(&transform(), false);
  badge->transform().SetLocalPosition(kBadgeAt);
  // The quad faces +z; turned to face -x, where the camera is, with its
  // right edge toward +z, the screen's right.
  badge->transform().SetLocalRotation(Quat::Euler(0, -90, 0));
  badge->transform().SetLocalScale({kBadgeSize, kBadgeSize, 1});
  auto* r = badge->AddComponent<MeshRenderer>();
  r->SetMeshName("quad");
  r->material().texture = BadgeSprite(Star());
  r->SetLit(false);
  r->SetTransparent(true);
  badge_ = Handle<GameObject>(badge);
}

void Hoop::Update() {
  if (popTime_ < 0 || popTime_ > kPopSeconds) return;
  popTime_ = std::min(kPopSeconds, popTime_ + Time::UnscaledDeltaTime());
  const float f = float(popTime_ / kPopSeconds);
  // Up fast, with a small overshoot in size, then settled larger.
  const float rise = 1 - (1 - f) * (1 - f);
  const float grow = 1 + 0.5f * rise + 0.4f * std::sin(3.14159265f * f);
  if (GameObject* b = badge_.Get()) {
    b->transform().SetLocalPosition({kBadgeAt.x, kBadgeAt.y + 0.9f * rise, kBadgeAt.z});
    b->transform().SetLocalScale({kBadgeSize * grow, kBadgeSize * grow, 1});
  }
  if (popTime_ >= kPopSeconds) popTime_ = kPopSeconds + 1;  // done: the badge stays up
}

void Hoop::ShowParticle() {
  if (ParticleSystem* p = particleSystem.Get()) p->Play();
  if (badge_) popTime_ = 0;
  UISoundEffects* ui = UISoundEffects::Instance();
  if (ui) ui->PlayScore(star);
  if (ui && !audioToPlay.empty()) {
    // The voice line is picked by a generator of its own: a sound must not
    // move the numbers of play (the next endless hoop's place).
    static std::mt19937 voices{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, audioToPlay.size() - 1);
    ui->PlayVO(AudioClip::Load(audioToPlay[pick(voices)]));
  }
  if (!ReplayState::playing) {
    SettingsStore::Get().SetInt("Shot", star);
    MessageBroker::Default().Publish(Event::ShotHoop{});
  }
  if (SoundEffects* s = SoundEffects::Instance()) s->playSFX(SoundEffects::Status::ringless);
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
      .Field("showBadge", &Hoop::showBadge);
}

HF_COMPONENT(Hoop);

}  // namespace hf
