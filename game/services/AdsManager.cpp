/*
 * Sets up the platform's advertisement library and turns its event texts into the shared readiness
 * flag and the player's reward. Start does the setup for the instance that holds the shared place
 * after Awake. ShowRewardedAdMediation parks the caller's callback in onRewardedFinish_, and
 * onAdEventReceived later takes it out to run it or drops it.
 */
#include "game/services/AdsManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceSettings.h"
#include "game/services/AdsMediation.h"
#include "game/services/ServiceLinks.h"
#include "game/services/SharedInstance.h"

namespace hf {

HF_COMPONENT(AdsManager);

Handle<AdsManager> AdsManager::instance_;

AdsManager& AdsManager::Get() {
  return *FindOrCreateInstance(instance_, "AdsManager");
}

bool AdsManager::AdsRemoved() {
  return ServiceLinks::Read(ServiceLinks::Get().hasRemoveAds, false);
}

void AdsManager::Awake() {
  if (ClaimInstance(instance_, this)) gameObject().DontDestroyOnLoad();
}

void AdsManager::Start() {
  // A duplicate that did not get the shared place must not initialise the library again or replace
  // the event receiver.
  if (instance_.Get() != this) return;
  ServiceSettings settings = ServiceSettings::Current();
  auto& library = PlatformServices::Get().ads();
  if (library.RequiresKey() && !ServiceSettings::IsWellFormedMediationKey(settings.mediationKey)) {
    // The key itself is a secret: say what is wrong, never what it is.
    HF_LOG_ERROR(
        "advertisements: the mediation key is {}; set mediationKey in config/ServiceSettings.json "
        "or HOOPFLING_MEDIATION_KEY. No advertisement will load",
        settings.mediationKey.empty() ? "missing" : "not 86 letters, digits or hyphens");
    // Leaving here keeps receiving_ false, so OnDestroy has nothing to undo.
    return;
  }
  library.SetKey(settings.mediationKey);
  library.Initialize();
  // The receiver is in place before the first loads are requested, so their reports cannot be
  // missed.
  library.SetEventReceiver("AdsManager",
                           [this](const std::string& text) { onAdEventReceived(text); });
  receiving_ = true;
  library.PreloadInterstitial(settings.interstitialPlacement);
  library.LoadRewarded();
}

// The receiver captures this, so it is removed before the component goes. An instance that never
// registered returns early and leaves the receiver of the shared one alone.
void AdsManager::OnDestroy() {
  if (!receiving_) return;
  if (auto* services = Engine::Get().GetSystem<PlatformServices>())
    services->ads().SetEventReceiver({}, nullptr);
  receiving_ = false;
}

void AdsManager::ShowAd() {
  auto& links = ServiceLinks::Get();
  if (AdsRemoved()) return;
  if (ServiceLinks::Read(links.gamesForAdsCount, 0) == 3)
    ServiceLinks::Call(links.setGamesForAdsCount, 0);
}

void AdsManager::ShowRewardedAdMediation(std::function<void()> onUserEarnedReward) {
  if (!onUserEarnedReward) return;
  // Stored before the readiness test, so a newer request replaces the callback of an older one
  // even when nothing can be shown yet.
  onRewardedFinish_ = std::move(onUserEarnedReward);
  auto& library = PlatformServices::Get().ads();
  if (library.IsRewardedReady()) {
    library.ShowRewarded();
    return;
  }
  library.LoadRewarded();
  HF_LOG_MESSAGE("advertisements: no rewarded advertisement is available yet");
}

void AdsManager::ShowGameplayBannerAdMediation() {
  if (AdsRemoved()) return;
  HF_LOG_MESSAGE("advertisements: showing the gameplay banner");
  PlatformServices::Get().ads().ShowBanner(BannerPosition::BottomCenter);
}

void AdsManager::HideBannerAd() {
  if (AdsRemoved()) return;
  PlatformServices::Get().ads().HideBanner();
}

// The texts are searched for a marker, so other words around it do not matter.
void AdsManager::onAdEventReceived(const std::string& text) {
  if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
    // One reward per advertisement: a repeated approval before the close grants nothing.
    auto reward = std::move(onRewardedFinish_);
    // A moved-from std::function has no specified content, so it is emptied explicitly. Doing this
    // before the reward runs also means that a callback stored by the reward itself is kept.
    onRewardedFinish_ = nullptr;
    if (reward) reward();
  } else if (text.find("LOADEDREWARDED") != std::string::npos) {
    AdsMediation::IsRewardedAdsReady->SetValue(true);
  } else if (text.find("LOADREWARDEDFAILED") != std::string::npos ||
             text.find("HIDDENREWARDED") != std::string::npos) {
    AdsMediation::IsRewardedAdsReady->SetValue(false);
    PlatformServices::Get().ads().LoadRewarded();
    onRewardedFinish_ = nullptr;
  }
}

}  // namespace hf
