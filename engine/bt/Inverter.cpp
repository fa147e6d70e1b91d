/*
 * Swaps its child's Success and Failure, and passes Optional through so that composites skip the
 * inverter too.
 */
#include "engine/bt/Inverter.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Inverter, Node);

Status Inverter::OnExecute() {
  if (!child) return Status::Optional;
  switch (child->Execute()) {
    case Status::Success:
      return Status::Failure;
    case Status::Failure:
      return Status::Success;
    case Status::Optional:
      return Status::Optional;
    default:
      return Status::Running;
  }
}

}  // namespace hf::bt
