#include "game/services/AdsMediation.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/PlatformServices.h"

namespace hf {

HF_COMPONENT(AdsMediation);

Handle<AdsMediation> AdsMediation::instance_;

void AdsMediation::Awake() {
  instance_ = this;
}

void AdsMediation::OnEnable() {
  // Read the library rather than clearing the flag: an advertisement loaded
  // before this screen appeared sends no second "loaded" report.
  IsRewardedAdsReady->SetValue(PlatformServices::Get().ads().IsRewardedReady());
}

void AdsMediation::Update() {
  deltaTime_ += (Time::UnscaledDeltaTime() - deltaTime_) * 0.1f;
}

}  // namespace hf
