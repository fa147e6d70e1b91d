// UIBundleOffer: the screen "UIBundleOffer" that invites the player to the
// bundle shop. It answers Event::BundleOffer (the main menu and the event
// message ask for it) while the store is ready, and only for a player who
// holds a receipt for none of the four item packs: then it opens itself and
// plays its "In" move. Accept plays "Out_Shop", whose end closes the offer
// and opens the shop on its bundle category (UIBundleAnimationEvent); cancel
// plays "Out", whose end closes the offer. Without an animation state
// machine both act at once. Before the store is ready (a new player who has
// not opened the shop yet) a request shows nothing.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/IScreen.h"
#include "game/ui/shop/UIBundleOfferEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIBundleOffer : public IScreen {
 public:
  using Event = UIBundleOfferEvent;
  static constexpr const char* kScreenName = "UIBundleOffer";

  Handle<ui::Button> bundleOfferAcceptButton;
  Handle<ui::Button> bundleOfferCancelButton;
  Handle<Animator> bundleOfferAnimation;

  void Initialize(UIScreen& context) override;
  /// True when the store holds a receipt for any of the item packs.
  static bool OwnsAnyPack();

  static void Describe(TypeBuilder<UIBundleOffer>& t);

 private:
  bool Animated() const;
};

}  // namespace hf
