/*
 * Plays a social network library: Init completes after a delay, and opening or closing the overlay
 * flips a flag at once but tells the game through the clock later.
 */
#include "engine/services/SandboxSocialClient.h"

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/services/SandboxClock.h"

namespace hf {

void SandboxSocialClient::Init(InitDone onInitComplete, Visibility onVisibilityChanged) {
  ++initCalls_;
  // Replaced at once, not when Init completes.
  visibility_ = std::move(onVisibilityChanged);
  clock_.After(initDelaySeconds, [this, done = std::move(onInitComplete)] {
    // Set before the callback, which may already ask IsInitialized.
    initialized_ = true;
    if (done) done();
  });
}

void SandboxSocialClient::OpenOverlay() {
  HF_WARN_IF(!initialized_, "social network: its screens cannot open before Init completes");
  // A repeated open changes nothing and sends no second report.
  if (overlayOpen_) return;
  overlayOpen_ = true;
  Report(false);
}

void SandboxSocialClient::CloseOverlay() {
  if (!overlayOpen_) return;
  overlayOpen_ = false;
  Report(true);
}

void SandboxSocialClient::Report(bool shown) {
  clock_.After(0, [this, shown] {
    // Looks the callback up when the report runs, so a later Init's callback receives it.
    if (visibility_) visibility_(shown);
  });
}

}  // namespace hf
