/*
 * Stores variables in a plain vector and finds them by a linear search on the exact name.
 */
#include "engine/bt/Blackboard.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"

namespace hf::bt {

HF_COMPONENT(Blackboard);

void Blackboard::Describe(TypeBuilder<Blackboard>& t) {
  t.Field("variables", &Blackboard::variables);
}

Variable* Blackboard::Find(std::string_view name) {
  for (Variable& v : variables)
    if (v.name == name) return &v;
  return nullptr;
}

const Variable* Blackboard::Find(std::string_view name) const {
  return const_cast<Blackboard*>(this)->Find(name);
}

// The returned reference points into the vector, so a later Add may reallocate and leave it
// dangling; the same holds for pointers from Find.
Variable& Blackboard::Add(Variable variable) {
  if (Variable* existing = Find(variable.name)) {
    HF_LOG_WARNING("blackboard on {}: variable \"{}\" exists; its value is replaced",
                   gameObject().name(), variable.name);
    *existing = std::move(variable);
    return *existing;
  }
  variables.push_back(std::move(variable));
  return variables.back();
}

}  // namespace hf::bt
