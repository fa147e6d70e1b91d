// SandboxAdsMediationClient: advertisement mediation on this machine.
//
// A rewarded advertisement loads `loadDelaySeconds` of real time after
// LoadRewarded; the next `failLoads` loads fail. Shown, it becomes a full-screen overlay: a
// countdown of `adLengthSeconds`; when it runs out the reward is approved
// and the overlay waits for the player to close it. Closing before the end
// gives no reward. Each shown advertisement is used up: the next one must be
// loaded. Banners are a visible flag and a position.
//
// It is a stand-in that talks to no account, so it takes no key: one given
// is kept and ignored. Only a load before Initialize fails, with one error
// line.
//
// Events reach the receiver in a later frame through the sandbox clock.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/services/AdsMediationClient.h"

namespace hf {

class SandboxClock;

class SandboxAdsMediationClient : public AdsMediationClient {
 public:
  explicit SandboxAdsMediationClient(SandboxClock& clock) : clock_(clock) {}
  ~SandboxAdsMediationClient() override;

  double loadDelaySeconds = 2.0;
  double adLengthSeconds = 5.0;
  int rewardAmount = 1;
  int failLoads = 0;

  void SetKey(std::string key) override { key_ = std::move(key); }
  bool RequiresKey() const override { return false; }
  void Initialize() override;
  void SetEventReceiver(std::string objectName, EventHandler handler) override;
  void PreloadInterstitial(std::string_view placement) override;
  void LoadRewarded() override;
  bool IsRewardedReady() const override { return ready_; }
  void ShowRewarded() override;
  void ShowBanner(BannerPosition position) override;
  void HideBanner() override;

  // The overlay, as a screen shows it.
  bool overlayOpen() const { return overlayOpen_; }
  /// Seconds left on the countdown; 0 once the reward is approved.
  double SecondsLeft() const;
  bool rewardApproved() const { return rewardApproved_; }
  /// The player closes the advertisement (at any time; before the end it gives no reward).
  void CloseOverlay();

  bool bannerVisible() const { return bannerVisible_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  const std::string& receiverName() const { return receiverName_; }
  const std::vector<std::string>& preloadedInterstitials() const { return interstitials_; }
  int LoadRequests() const { return loadRequests_; }

 private:
  void Send(std::string text);
  bool Usable();

  SandboxClock& clock_;
  std::string key_;
  std::string receiverName_;
  EventHandler handler_;
  std::vector<std::string> interstitials_;
  bool initialized_ = false;
  bool initReported_ = false;
  bool loading_ = false;
  bool ready_ = false;
  bool overlayOpen_ = false;
  bool rewardApproved_ = false;
  double overlayEnds_ = 0;
  uint64_t countdown_ = 0;
  int loadRequests_ = 0;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace hf
