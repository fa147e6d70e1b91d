// Hoop: a scoring ring worth Star() = star + 1 stars (star is the 0-based
// index, 0..2). On creation it puts Star() markers above itself, so the value
// reads by count and shape as well as by colour. ShowParticle() is the
// scoring effect: it plays the particle effect, stores the index under the
// setting "Shot" and publishes Event::ShotHoop. Find(star) asks every hoop
// of the scene for the one with that index; the last to answer wins.
// Scoring also pops the value markers: they jump up and grow over
// kPopSeconds of real time (whatever the level's time scale), then stay
// there, so the player sees what the shot was worth. Only the markers'
// transforms move: no body, time scale or physics is touched.
#pragma once

#include <cstdint>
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

class Hoop : public Component {
 public:
  using Event = HoopEvent;

  Handle<ParticleSystem> particleSystem;
  int32_t star = 0;
  std::vector<std::string> audioToPlay;  ///< voice lines, one plays on scoring
  /// Puts the value markers above the hoop (off for hoops drawn by their own art).
  bool showStarMarkers = true;

  static constexpr double kPopSeconds = 0.6;

  int32_t Star() const { return star + 1; }
  void ShowParticle();
  const std::vector<Handle<GameObject>>& markers() const { return markers_; }
  static Hoop* Find(int32_t star);

  void Awake() override;
  void Update() override;
  static void Describe(TypeBuilder<Hoop>& t);

 private:
  std::vector<Handle<GameObject>> markers_;
  std::vector<Vec3> markerRest_;  // each marker's local position before the pop
  double popTime_ = -1;           // real seconds since the pop began; < 0: no pop
};

}  // namespace hf
