/*
 * Registers three methods under the names animations call them by, and passes the calls on to the
 * UIManager found through ServiceLocator.
 */
#include "game/ui/UIBundleAnimationEvent.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"
#include "game/ui/shop/UIShop.h"

namespace hf {

HF_COMPONENT(UIBundleAnimationEvent);

void UIBundleAnimationEvent::Describe(TypeBuilder<UIBundleAnimationEvent>& t) {
  t.Method("HideBundlerOffer", &UIBundleAnimationEvent::HideBundlerOffer)
      .Method("HideEventMessage", &UIBundleAnimationEvent::HideEventMessage)
      .Method("OpenShop", &UIBundleAnimationEvent::OpenShop);
}

void UIBundleAnimationEvent::HideBundlerOffer() {
  ServiceLocator::Locate<UIManager>().Close("UIBundleOffer");
}

void UIBundleAnimationEvent::HideEventMessage() {
  ServiceLocator::Locate<UIManager>().Close("UIEventMessage");
}

void UIBundleAnimationEvent::OpenShop() {
  UIManager& manager = ServiceLocator::Locate<UIManager>();
  // The category has to be written before Open, so that a shop reading the index while it opens
  // finds the bundle category.
  manager.Close("UIBundleOffer");
  *UIShop::CategoryIndex = kBundleCategory;
  manager.Open("UIShop", true);
}

}  // namespace hf
