/*
 * Opens the event message when a broker message asks for it and, once accepted, passes the player
 * on to the bundle offer by publishing another. Both subscriptions are tied to the screen's
 * context and end with it.
 */
#include "game/ui/UIEventMessage.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/ui/shop/UIBundleOfferEvent.h"

namespace hf {

HF_TYPE_OF(UIEventMessage, IScreen);

void UIEventMessage::Describe(TypeBuilder<UIEventMessage>& t) {
  t.Field("bundleOfferAcceptButton", &UIEventMessage::bundleOfferAcceptButton)
      .Field("bundleOfferAnimation", &UIEventMessage::bundleOfferAnimation);
}

// The request is answered even when no accept button is set, and a missing animator only skips the
// animation.
void UIEventMessage::Initialize(UIScreen& context) {
  MessageBroker::Default()
      .Receive<Event::EventMessage>()
      .Subscribe([this](const Event::EventMessage& e) {
        // A message with isAsked false is ignored; it doesn't close a screen that is already open.
        if (!e.isAsked) return;
        ServiceLocator::Locate<UIManager>().Open(kScreen, true);
        if (Animator* animation = bundleOfferAnimation.Get()) animation->SetTrigger("Event_In");
      })
      .AddTo(context);
  if (ui::Button* accept = bundleOfferAcceptButton.Get()) {
    accept->ObserveClick()
        .Subscribe([this] {
          if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
          if (Animator* animation = bundleOfferAnimation.Get()) animation->SetTrigger("Event_Out");
          SettingsStore::Get().SetInt(kShownKey, 1);
          MessageBroker::Default().Publish(UIBundleOfferEvent::BundleOffer{true});
        })
        .AddTo(context);
  }
}

}  // namespace hf
