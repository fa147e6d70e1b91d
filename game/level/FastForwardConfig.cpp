#include "game/level/FastForwardConfig.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"

namespace hf {

HF_TYPE(FastForwardConfig);

namespace {
std::shared_ptr<FastForwardConfig> instance;
}

void FastForwardConfig::Describe(TypeBuilder<FastForwardConfig>& t) {
  t.Field("fastForwardSpeed", &FastForwardConfig::fastForwardSpeed);
}

FastForwardConfig* FastForwardConfig::Instance() {
  if (!instance) instance = Resources::LoadConfig<FastForwardConfig>("FastForwardConfig");
  return instance.get();
}

void FastForwardConfig::ResetForTests() {
  instance.reset();
}

void FastForwardConfig::SetToFastForwardSpeed() const {
  Time::SetTimeScale(fastForwardSpeed);
}
void FastForwardConfig::SetToNormalSpeed() const {
  Time::SetTimeScale(1);
}
void FastForwardConfig::Pause() const {
  Time::SetTimeScale(0);
}

}  // namespace hf
