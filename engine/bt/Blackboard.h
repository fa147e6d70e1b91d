// Blackboard: a scene component holding a tree's named variables, in order.
// A tree reads its parameters' references from the blackboard its owner
// names; a reference "Name/Var" that the blackboard lacks is looked up as
// variable "Var" of the global blackboard "Name" (see GlobalBlackboard).
// Adding a variable whose name exists replaces that variable's type and
// value in place and logs a warning, so a name is never held twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/Variable.h"
#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

namespace bt {

class Blackboard : public Component {
 public:
  std::vector<Variable> variables;

  /// The variable with this exact name, or null.
  Variable* Find(std::string_view name);
  const Variable* Find(std::string_view name) const;
  /// Adds `variable` at the end, or replaces the one with its name.
  Variable& Add(Variable variable);

  static void Describe(TypeBuilder<Blackboard>& t);
};

}  // namespace bt
}  // namespace hf
