// PowerupShopUnsetPriceOverrideAction: returns the powerup shop entry of
// powerupID to its own price (UIPowerupShopItemEvent::UnsetPriceOverride);
// ends at once.
#pragma once

#include <cstdint>

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class PowerupShopUnsetPriceOverrideAction : public bt::ActionTask {
 public:
  int32_t powerupID = 0;

  std::string Caption() const override;
  static void Describe(TypeBuilder<PowerupShopUnsetPriceOverrideAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
