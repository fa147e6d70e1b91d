// PowerupShopEnableAllAction: lets every powerup shop entry be clicked again
// (UIPowerupShopItemEvent::EnableAll); ends at once.
#pragma once

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class PowerupShopEnableAllAction : public bt::ActionTask {
 public:
  std::string Caption() const override { return "Powerup shop: all clickable"; }
  static void Describe(TypeBuilder<PowerupShopEnableAllAction>& t) {}

 protected:
  void OnExecute() override;
};

}  // namespace hf
