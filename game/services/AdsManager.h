// AdsManager: drives the advertisement mediation library. Rewarded
// advertisements earn the player rewards; the caller hands the reward as a
// callback that runs when the library reports the reward granted. Banners
// are only hidden by game code; interstitials are preloaded but never shown
// (ShowAd only keeps the between-games counter). Owning the removal of
// advertisements stops the banner and counter handling; rewarded
// advertisements stay available. One shared instance that survives scene
// loads. It sets the library up when it first runs: a library that needs an
// account key and has no well-formed one is left alone, with one error line.
//
// The rewarded state, driven by the library's event texts:
//   not ready -> "LOADEDREWARDED": ready -> shown -> "REWARDAPPROVEDINFO":
//   the reward runs (once) -> "HIDDENREWARDED": not ready, callback
//   forgotten, the next one loads. "LOADREWARDEDFAILED" also loads again.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class AdsManager : public Component {
 public:

  /// The shared instance, made (on its own object) when there is none. Never null.
  static AdsManager& Get();
  static AdsManager* Instance() { return &Get(); }

  /// After a level: resets the between-games counter when it has reached 3 (shows nothing).
  void ShowAd();
  /// Shows a rewarded advertisement and runs `onUserEarnedReward` once its reward is granted.
  /// With none ready, asks for one and shows nothing; the callback stays remembered.
  void ShowRewardedAdMediation(std::function<void()> onUserEarnedReward);
  void ShowGameplayBannerAdMediation();
  void HideBannerAd();
  /// Handles one event text of the mediation library.
  void onAdEventReceived(const std::string& text);

  bool hasPendingReward() const { return static_cast<bool>(onRewardedFinish_); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool AdsRemoved();
  static Handle<AdsManager> instance_;
  std::function<void()> onRewardedFinish_;
  bool receiving_ = false;
};

}  // namespace hf
