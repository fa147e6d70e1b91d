// PowerupShopDisableIfNotMatchAction: lets only the powerup shop entry of
// powerupID be clicked (UIPowerupShopItemEvent::DisableIfNotMatch); ends at once.
#pragma once

#include <cstdint>

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class PowerupShopDisableIfNotMatchAction : public bt::ActionTask {
 public:
  int32_t powerupID = 0;

  std::string Caption() const override;
  static void Describe(TypeBuilder<PowerupShopDisableIfNotMatchAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
