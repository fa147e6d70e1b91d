/*
 * Supplies the default caption, the simple name of the task's dynamic type.
 */
#include "engine/bt/ConditionTask.h"

#include <typeinfo>

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

std::string ConditionTask::Caption() const {
  return TypeRegistry::SimpleName(typeid(*this));
}

}  // namespace hf::bt
