// UIBundleOffer: the bundle offer that the main menu asks for on later
// arrivals and after every second level of a run. Its screen is not built
// yet; the menu publishes Event::BundleOffer (isAsked true), and nothing
// answers so far.
#pragma once

namespace hf {

class UIBundleOffer {
 public:
  struct Event {
    /// The main menu asks for the bundle offer to be shown.
    struct BundleOffer {
      bool isAsked = false;
    };
  };
};

}  // namespace hf
