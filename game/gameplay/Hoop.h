// Hoop: a scoring ring worth Star() = star + 1 stars (star is the 0-based
// index, 0..2). On creation it puts its value badge above its backboard: a
// flat disc facing the side-on camera with the digit and that many stars
// (sprites/badges/hoop_badge_N.png), so the value reads by number and shape,
// not by colour alone. The badge is unlit, so it keeps the palette's
// contrast whatever the light. ShowParticle() is the scoring effect: it
// plays the particle effect, stores the index under the setting "Shot" and
// publishes Event::ShotHoop. Find(star) asks every hoop of the scene for the
// one with that index; the last to answer wins.
// Scoring also pops the badge: it jumps up and grows over kPopSeconds of
// real time (whatever the level's time scale), then stays there, so the
// player sees what the shot was worth. Only the badge's transform moves: no
// body, time scale or physics is touched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/gameplay/HoopEvent.h"

namespace hf {

template <class T>
class TypeBuilder;
class ParticleSystem;
class Texture;

class Hoop : public Component {
 public:
  using Event = HoopEvent;

  Handle<ParticleSystem> particleSystem;
  int32_t star = 0;
  std::vector<std::string> audioToPlay;  ///< voice lines, one plays on scoring
  /// Puts the value badge above the hoop (off for hoops drawn by their own art).
  bool showBadge = true;

  static constexpr double kPopSeconds = 0.6;
  /// The badge's diameter in metres, a little more than the hoop's width: its
  /// digit stays readable in a phone-sized window at the levels' camera
  /// distances.
  static constexpr float kBadgeSize = 1.4f;
  /// The badge's place in the hoop's frame: over the backboard (off the
  /// ball's way in from the upper left) and in front of every part of the
  /// hoop, as the camera looks from -x.
  static constexpr Vec3 kBadgeAt{-0.8f, 1.9f, 0.72f};

  int32_t Star() const { return star + 1; }
  void ShowParticle();
  /// The badge object; absent when showBadge is off.
  GameObject* badge() const { return badge_.Get(); }
  /// The badge's sprite for a value of 1..3 stars, a path under assets/.
  static std::string BadgeTexture(int32_t stars);
  /// That sprite, loaded once for the run (mipmapped) and shared by every
  /// badge of that value; null, logged once, when the file is missing.
  static std::shared_ptr<Texture> BadgeSprite(int32_t stars);
  static Hoop* Find(int32_t star);

  void Awake() override;
  void Update() override;
  static void Describe(TypeBuilder<Hoop>& t);

 private:
  Handle<GameObject> badge_;
  double popTime_ = -1;  // real seconds since the pop began; < 0: no pop
};

}  // namespace hf
