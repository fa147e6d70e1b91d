/*
 * Notes the game time at the start, then compares the elapsed time with seconds, read afresh on
 * each update.
 */
#include "engine/bt/Wait.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"

namespace hf::bt {

HF_TYPE_OF(Wait, ActionTask);

void Wait::Describe(TypeBuilder<Wait>& t) {
  t.Field("seconds", &Wait::seconds);
}

void Wait::OnExecute() {
  start_ = Time::Now();
}

void Wait::OnUpdate() {
  if (Time::Now() - start_ >= static_cast<double>(seconds.Get())) EndAction(true);
}

}  // namespace hf::bt
