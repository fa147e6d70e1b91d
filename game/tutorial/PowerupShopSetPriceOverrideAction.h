// PowerupShopSetPriceOverrideAction: makes the powerup shop entry of
// powerupID sell at price (UIPowerupShopItemEvent::SetPriceOverride); ends at
// once.
#pragma once

#include <cstdint>

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class PowerupShopSetPriceOverrideAction : public bt::ActionTask {
 public:
  int32_t powerupID = 0;
  int32_t price = 0;

  std::string Caption() const override;
  static void Describe(TypeBuilder<PowerupShopSetPriceOverrideAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
