// The bundle offer's request, apart from the offer's screen so that the
// main menu and the event message can ask for it with a small include.
#pragma once

namespace hf {

struct UIBundleOfferEvent {
  /// Show the bundle offer (when isAsked and the player owns no item pack).
  struct BundleOffer {
    bool isAsked = false;
  };
};

}  // namespace hf
