/*
 * Plays a rewarded advertisement as a chain of timed steps: load, show, approve, close. Flags
 * change at once, while the matching event goes through Send and arrives later, so a receiver may
 * find state newer than the text it is given. A load has to succeed before each ShowRewarded,
 * since showing uses it up.
 */
#include "engine/services/SandboxAdsMediationClient.h"

#include <algorithm>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/services/SandboxClock.h"

namespace hf {

SandboxAdsMediationClient::~SandboxAdsMediationClient() {
  clock_.Cancel(countdown_);
}

void SandboxAdsMediationClient::Initialize() {
  initialized_ = true;
}

void SandboxAdsMediationClient::SetEventReceiver(std::string objectName, EventHandler handler) {
  receiverName_ = std::move(objectName);
  handler_ = std::move(handler);
}

void SandboxAdsMediationClient::PreloadInterstitial(std::string_view placement) {
  if (Usable()) interstitials_.emplace_back(placement);
}

bool SandboxAdsMediationClient::Usable() {
  if (initialized_) return true;
  if (!initReported_) {
    initReported_ = true;
    HF_LOG_ERROR("advertisements: the mediation client has not been initialised");
  }
  return false;
}

void SandboxAdsMediationClient::LoadRewarded() {
  ++loadRequests_;
  if (loading_ || ready_) return;
  loading_ = true;
  // Judged at the request, so an Initialize during the delay does not rescue this load. Such a
  // load leaves failLoads alone.
  bool usable = Usable();
  clock_.After(loadDelaySeconds, [this, usable] {
    loading_ = false;
    if (!usable || failLoads > 0) {
      if (usable) --failLoads;
      Send("LOADREWARDEDFAILED");
      return;
    }
    ready_ = true;
    Send("LOADEDREWARDED");
  });
}

void SandboxAdsMediationClient::ShowRewarded() {
  HF_WARN_IF(!ready_ || overlayOpen_, "advertisements: no rewarded advertisement is ready to show");
  ready_ = false;  // an advertisement plays once
  overlayOpen_ = true;
  rewardApproved_ = false;
  // Shown at 10 with a length of 5, it ends at 15, so SecondsLeft at 12 is 3.
  overlayEnds_ = clock_.Now() + adLengthSeconds;
  Send("DISPLAYEDREWARDED");
  countdown_ = clock_.After(adLengthSeconds, [this] {
    countdown_ = 0;
    rewardApproved_ = true;
    Send("REWARDAPPROVEDINFO|" + std::to_string(rewardAmount));
  });
}

double SandboxAdsMediationClient::SecondsLeft() const {
  if (!overlayOpen_ || rewardApproved_) return 0;
  return std::max(0.0, overlayEnds_ - clock_.Now());
}

void SandboxAdsMediationClient::CloseOverlay() {
  if (!overlayOpen_) return;
  // Stopping the countdown is what withholds the reward on an early close.
  clock_.Cancel(countdown_);
  countdown_ = 0;
  overlayOpen_ = false;
  Send("HIDDENREWARDED");
}

void SandboxAdsMediationClient::ShowBanner(BannerPosition position) {
  if (!Usable()) return;
  bannerVisible_ = true;
  bannerPosition_ = position;
}

void SandboxAdsMediationClient::HideBanner() {
  bannerVisible_ = false;
}

void SandboxAdsMediationClient::Send(std::string text) {
  clock_.After(0, [this, text = std::move(text)] {
    // The handler is looked up on delivery, so a replacement also gets texts queued before it.
    if (handler_) handler_(text);
  });
}

}  // namespace hf
