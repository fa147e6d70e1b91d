/*
 * Ticks its children side by side and settles on a result by policy; any policy text other than
 * "any" acts as "all".
 */
#include "engine/bt/Parallel.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Parallel, Node);

void Parallel::Describe(TypeBuilder<Parallel>& t) {
  t.Field("policy", &Parallel::policy);
}

Status Parallel::OnExecute() {
  // Success ends an "any" parallel, failure an "all" one.
  const bool any = policy == "any";
  const Status decisive = any ? Status::Success : Status::Failure;
  bool allDone = true;
  for (const auto& c : children) {
    if (!c) continue;
    Status s = c->status();
    // A finished child keeps its answer and is not ticked again until Reset clears it.
    if (s != Status::Success && s != Status::Failure) s = c->Execute();
    if (s == decisive) {
      Reset();
      return decisive;
    }
    if (s == Status::Running) allDone = false;
  }
  if (!allDone) return Status::Running;
  Reset();
  return any ? Status::Failure : Status::Success;
}

}  // namespace hf::bt
