// UIPowerupPopup: the shop's powerup quantity pop-up. The entry that opens
// it sets the unit price (Open resets the quantity to 1, so a quantity left
// from an earlier, cheaper powerup never outgrows the coins). The add button
// raises the quantity while the coins pay for one more, the remove button
// lowers it to no less than 1. Confirm hands over to the shop's yes/no
// pop-up, whose answer goes to the waiting entry; cancel puts the pop-up
// away and answers no, so the entry stops waiting.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIPowerupPopup : public Component {
 public:
  Handle<ui::Button> addButton;
  Handle<ui::Button> removeButton;
  Handle<ui::Button> confirmButton;
  Handle<ui::Button> cancelButton;
  Handle<ui::Text> powerupToBuyText;
  int32_t powerupToBuyCount = 1;
  int32_t powerupCost = 0;

  /// Shows the pop-up for a powerup at `unitPrice`, quantity 1.
  void Open(int32_t unitPrice);
  void Add();
  void Remove();
  void ShowCount();

  void Awake() override;
  static void Describe(TypeBuilder<UIPowerupPopup>& t);

 private:
  bool wired_ = false;
};

}  // namespace hf
