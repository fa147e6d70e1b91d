// IInitializableService: a service with a second set-up step. ServiceLocator
// stores the new instance first and then calls Initialize() exactly once, so
// anything Initialize() asks the locator for (including its own type) finds
// the instance instead of building a second one.
#pragma once

#include "game/core/IService.h"

namespace hf {

class IInitializableService : public IService {
 public:
  virtual void Initialize() = 0;
};

}  // namespace hf
