/*
 * Holds one shared config for the engine run and turns its speed into the engine's time scale.
 */
#include "game/level/FastForwardConfig.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/core/PerRun.h"

namespace hf {

HF_TYPE(FastForwardConfig);

namespace {
PerRun<std::shared_ptr<FastForwardConfig>> instance;
}

void FastForwardConfig::Describe(TypeBuilder<FastForwardConfig>& t) {
  t.Field("fastForwardSpeed", &FastForwardConfig::fastForwardSpeed);
}

FastForwardConfig* FastForwardConfig::Instance() {
  // A reference, so the load below fills the per-run slot itself.
  std::shared_ptr<FastForwardConfig>& kept = *instance;
  if (!kept) kept = Resources::LoadConfig<FastForwardConfig>("FastForwardConfig");
  // The slot keeps ownership; callers get a plain pointer that they must not delete.
  return kept.get();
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
