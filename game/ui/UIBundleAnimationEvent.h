// UIBundleAnimationEvent: what the bundle offer's and the event message's
// animations call at their ends: close the offer or the message, or close the
// offer and open the shop on its bundle category.
#pragma once

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIBundleAnimationEvent : public Component {
 public:
  static constexpr int32_t kBundleCategory = 3;

  void HideBundlerOffer();
  void HideEventMessage();
  void OpenShop();
  static void Describe(TypeBuilder<UIBundleAnimationEvent>& t);
};

}  // namespace hf
