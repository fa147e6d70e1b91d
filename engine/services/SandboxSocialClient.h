// SandboxSocialClient: a social network client on this machine. Init
// completes after `initDelaySeconds` of real time. OpenOverlay and
// CloseOverlay stand for the library's own screens appearing and going away:
// each reports the game hidden or shown through the visibility callback, in
// the next frame. Main thread only.
#pragma once

#include "engine/services/SocialClient.h"

namespace hf {

class SandboxClock;

class SandboxSocialClient : public SocialClient {
 public:
  explicit SandboxSocialClient(SandboxClock& clock) : clock_(clock) {}

  double initDelaySeconds = 0.3;

  bool IsInitialized() const override { return initialized_; }
  void Init(InitDone onInitComplete, Visibility onVisibilityChanged) override;

  void OpenOverlay();
  void CloseOverlay();
  bool overlayOpen() const { return overlayOpen_; }
  int InitCalls() const { return initCalls_; }

 private:
  void Report(bool shown);

  SandboxClock& clock_;
  Visibility visibility_;
  bool initialized_ = false;
  bool overlayOpen_ = false;
  int initCalls_ = 0;
};

}  // namespace hf
