/*
 * Keeps a per-thread chain of collectors, so a nested one restores the outer when destroyed.
 */
#include "engine/bt/Param.h"

namespace hf::bt {

namespace {
thread_local ParamCollector* current = nullptr;
}

ParamCollector::ParamCollector() : previous_(current) {
  current = this;
}

ParamCollector::~ParamCollector() {
  current = previous_;
}

ParamCollector* ParamCollector::Current() {
  return current;
}

}  // namespace hf::bt
