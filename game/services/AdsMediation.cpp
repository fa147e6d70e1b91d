#include "game/services/AdsMediation.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"

namespace hf {

HF_COMPONENT(AdsMediation);

ReactiveProperty<bool> AdsMediation::IsRewardedAdsReady{false};
Handle<AdsMediation> AdsMediation::instance_;

void AdsMediation::Awake() {
  instance_ = this;
}

void AdsMediation::OnEnable() {
  IsRewardedAdsReady.SetValue(false);
}

void AdsMediation::Update() {
  deltaTime_ += (Time::UnscaledDeltaTime() - deltaTime_) * 0.1f;
}

}  // namespace hf
