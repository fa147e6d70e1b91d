// UIEventMessage: the seasonal event message that greets a player on the
// first arrivals at the main menu. The menu asks for it with
// Event::EventMessage (isAsked true) until it has been accepted; this screen
// answers by opening itself and playing its animator's "Event_In". Accepting
// (bundleOfferAcceptButton) plays the button sound and "Event_Out" (whose end,
// in the scene data, closes the screen through UIBundleAnimationEvent),
// stores 1 under "XMasEventShown" and asks for the bundle offer
// (UIBundleOffer::Event::BundleOffer, isAsked true). Until then the setting
// stays unwritten, so a player who quits first sees the message again.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/IScreen.h"
#include "game/ui/UIEventMessageEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIEventMessage : public IScreen {
 public:
  using Event = UIEventMessageEvent;

  static constexpr const char* kScreen = "UIEventMessage";
  static constexpr const char* kShownKey = "XMasEventShown";

  Handle<ui::Button> bundleOfferAcceptButton;
  Handle<Animator> bundleOfferAnimation;

  void Initialize(UIScreen& context) override;
  static void Describe(TypeBuilder<UIEventMessage>& t);
};

}  // namespace hf
