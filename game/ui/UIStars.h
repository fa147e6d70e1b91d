// UIStars: the star tally of the success screen. One instance at a time; the
// most recently created is Instance(). Each star of `stars` is an object on
// the screen that appears when the star is counted (with a short pop of its
// scale); a ParticleSystem on it or below it is played too.
//
// It remembers the star index (0..2) of the last scoring hoop: the setting
// "Shot" is read into `star` when it is created and on every
// Hoop::Event::ShotHoop. The tally
// (PlayStars) starts from empty stars, shows threeStarParticle for a 3-star
// hoop, then counts stars 0..star one per second of game time, each with its
// star sound, and finally stores 0 under "Shot". PlayInsta3Star (after the
// all-stars advertisement) waits a frame, clears the stars and counts all
// three, half a second apart. A retry, the way to the menus and the next
// level stop every running tally (StopStar), which also clears the stars.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIStars : public Component {
 public:
  static constexpr const char* kShotKey = "Shot";
  /// Game seconds between two stars of the tally, and of the instant tally.
  static constexpr double kStarInterval = 1.0;
  static constexpr double kInstantStarInterval = 0.5;
  /// Game seconds of a star's pop, and the scale it pops from.
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kPopScale = 1.6f;

  std::vector<Handle<GameObject>> stars;
  Handle<GameObject> threeStarParticle;
  /// Star index (0, 1 or 2) of the last scoring hoop.
  int32_t star = 0;

  /// The registered instance, or null when there is none.

  static UIStars* TryGet() { return instance_.Get(); }

  static UIStars* Instance() { return TryGet(); }

  /// Starts the tally; a target for buttons and animation events.
  void PlayStars();
  /// Starts the instant three-star tally.
  void PlayInsta3Star();
  /// Stops every running tally; hides threeStarParticle after a 3-star hoop.
  void StopStar();

  void Awake() override;
  static void Describe(TypeBuilder<UIStars>& t);

 private:
  friend class UIStarsSequences;
  void HideStars();
  void ShowStar(size_t i);
  static inline Handle<UIStars> instance_;
};

}  // namespace hf
