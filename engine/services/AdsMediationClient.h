// AdsMediationClient: an advertisement mediation library. It is given its
// key, initialised, and told which object receives its events; it then
// reports through that receiver with short texts, on the main thread:
//   "LOADEDREWARDED"             a rewarded advertisement is ready
//   "LOADREWARDEDFAILED"         loading one failed
//   "DISPLAYEDREWARDED"          one is on screen
//   "REWARDAPPROVEDINFO|<n>"     the player earned its reward (n: amount)
//   "HIDDENREWARDED"             it was closed (with or without a reward)
// Receivers should test with "contains", as libraries add details.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hf {

enum class BannerPosition { TopCenter, BottomCenter };

class AdsMediationClient {
 public:
  using EventHandler = std::function<void(const std::string& text)>;

  virtual ~AdsMediationClient() = default;

  /// The account's key; a secret, so implementations never log it.
  virtual void SetKey(std::string key) = 0;
  /// Whether the library needs a well-formed account key before it can load anything. A real
  /// library does; a stand-in on this machine does not.
  virtual bool RequiresKey() const { return true; }
  virtual void Initialize() = 0;
  /// Names the object that receives the events and the handler that gets them; an empty
  /// handler stops delivery.
  virtual void SetEventReceiver(std::string objectName, EventHandler handler) = 0;
  virtual void PreloadInterstitial(std::string_view placement) = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual void ShowRewarded() = 0;
  virtual void ShowBanner(BannerPosition position) = 0;
  virtual void HideBanner() = 0;
};

}  // namespace hf
