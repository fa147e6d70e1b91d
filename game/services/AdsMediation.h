// AdsMediation: whether a rewarded advertisement is ready to show, which the
// screens watch to offer their watch-an-advertisement buttons. The flag is
// process-wide and false at start; the advertisement manager sets it from the
// mediation library's events. When the component is enabled it sets the flag
// from the library's own readiness, and it keeps a smoothed frame time for a
// developer panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/PerRun.h"

namespace hf {

class AdsMediation : public Component {
 public:
  static inline PerRun<ReactiveProperty<bool>> IsRewardedAdsReady{false};
  /// The registered instance, or null when there is none.
  static AdsMediation* TryGet() { return instance_.Get(); }
  static AdsMediation* Instance() { return TryGet(); }

  /// Frame time in seconds, moved a tenth of the way towards each frame's duration.
  float deltaTime() const { return deltaTime_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  static Handle<AdsMediation> instance_;
  float deltaTime_ = 0;
};

}  // namespace hf
