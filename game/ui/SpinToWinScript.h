// SpinToWinScript: the prize wheel. A spin (OnSpin) gives the wheel's 2D body
// a start speed drawn from [spinSpeedMin, spinSpeedMax] degrees per second and
// slows it every physics step by a deceleration drawn anew from
// [spinDecelerationMin, spinDecelerationMax]; the pointer's trigger is on
// meanwhile, so the last segment that entered it is the prize. Once the speed
// is 0 the body sleeps, and a frame later the result panel shows the prize and
// the spin button can be pressed again (it cannot during a spin). The accept
// button closes the wheel screen and pays the prize, once per spin.
//
// A finished spin stores the time fetch's time under "LastSpin" (an HTTP
// date) while "AdsWatched" is 0, so the wheel screen can count down to the
// next daily spin. Draws come from the wheel's own generator: Seed() makes
// the next wheels' spins repeat exactly (tests), without touching the
// random numbers of play.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Button.h"

namespace hf {

template <class T>
class TypeBuilder;

class SpinToWinScript : public Component {
 public:
  static constexpr const char* kWheelScreen = "UIWheel";
  static constexpr const char* kAdsWatchedKey = "AdsWatched";

  Handle<GameObject> wheel;
  Handle<ui::Button> spinButton;
  Handle<GameObject> winningsPanel;
  Handle<ui::Button> acceptButton;
  Handle<Rigidbody2D> wheelBody;
  std::string coinIncrementTerm;
  float spinSpeedMin = 1000;
  float spinSpeedMax = 2000;
  float spinDecelerationMin = 200;
  float spinDecelerationMax = 400;
  float speed = 0;
  bool isSpun = false;
  int32_t adsWatched = 0;

  /// Seeds the generator of every wheel made from now on; none: a fresh random seed each.
  static void Seed(std::optional<uint32_t> seed) { seed_ = seed; }

  void OnSpin();
  void WatchAds() {}
  /// A spin paid for by an advertisement: spins and counts the advertisement.
  void OnRewardedFinish();

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  static void Describe(TypeBuilder<SpinToWinScript>& t);

 private:
  float Draw(float low, float high);
  void Finish();
  void SetUpPanel();
  void Accept();

  static inline std::optional<uint32_t> seed_;
  std::mt19937 random_;
  int64_t finishFrame_ = -1;  ///< the frame that shows the result, -1 while none is due
  bool resultShown_ = false;  ///< a prize waits for the accept button
};

}  // namespace hf
