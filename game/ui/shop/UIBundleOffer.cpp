/*
 * Turns two buttons and one message into moves of the bundle offer's screen. Initialize sets up
 * the three subscriptions and ties them to the screen context; their handlers use this object
 * through a raw `this`, so it has to live as long as they do. Both buttons branch on Animated():
 * with a state machine they only set a trigger and leave the rest to the animation's end, without
 * one they do that work themselves.
 */
#include "game/ui/shop/UIBundleOffer.h"

#include <string_view>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/services/Purchaser.h"
#include "game/ui/UIBundleAnimationEvent.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UIBundleOffer, IScreen);

void UIBundleOffer::Describe(TypeBuilder<UIBundleOffer>& t) {
  t.Field("bundleOfferAcceptButton", &UIBundleOffer::bundleOfferAcceptButton)
      .Field("bundleOfferCancelButton", &UIBundleOffer::bundleOfferCancelButton)
      .Field("bundleOfferAnimation", &UIBundleOffer::bundleOfferAnimation);
}

// An Animator without a controller has no states to trigger, so it counts as none. A true result
// also means the handle can be dereferenced, which the SetTrigger calls rely on.
bool UIBundleOffer::Animated() const {
  Animator* animator = bundleOfferAnimation.Get();
  return animator && animator->runtimeController();
}

// One receipt is enough. False also stands for a missing Purchaser, so the message handler tests
// the store before it trusts this answer.
bool UIBundleOffer::OwnsAnyPack() {
  Purchaser* purchaser = Purchaser::Instance();
  if (!purchaser) return false;
  for (std::string_view product :
       {Purchaser::bundle1000, Purchaser::bundle200, Purchaser::bundle350, Purchaser::bundle500}) {
    if (purchaser->CheckItemBought(product)) return true;
  }
  return false;
}

void UIBundleOffer::Initialize(UIScreen& context) {
  // The click handler holds a handle instead of the reference, so a screen that is gone reads as
  // null.
  Handle<UIScreen> screen(&context);
  if (ui::Button* accept = bundleOfferAcceptButton.Get()) {
    accept->ObserveClick()
        .Subscribe([this, screen] {
          if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
          if (Animated()) {
            bundleOfferAnimation->SetTrigger("Out_Shop");
          } else if (UIScreen* s = screen.Get()) {
            UIBundleAnimationEvent* ends =
                s->gameObject().GetComponentInChildren<UIBundleAnimationEvent>(true);
            if (ends) ends->OpenShop();
          }
        })
        .AddTo(context);
  }
  if (ui::Button* cancel = bundleOfferCancelButton.Get()) {
    cancel->ObserveClick()
        .Subscribe([this] {
          if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
          if (Animated())
            bundleOfferAnimation->SetTrigger("Out");
          else
            ServiceLocator::Locate<UIManager>().Close(kScreenName);
        })
        .AddTo(context);
  }
  MessageBroker::Default()
      .Receive<Event::BundleOffer>()
      .Subscribe([this](const Event::BundleOffer& e) {
        Purchaser* purchaser = Purchaser::Instance();
        if (!e.isAsked || !purchaser || !purchaser->InitializationDone().Value()) return;
        if (OwnsAnyPack()) return;
        ServiceLocator::Locate<UIManager>().Open(kScreenName, false);
        if (Animated()) bundleOfferAnimation->SetTrigger("In");
      })
      .AddTo(context);
}

}  // namespace hf
