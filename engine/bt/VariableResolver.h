// VariableResolver: how one running tree finds the variables its parameters
// refer to. The tree file declares every variable it refers to with a type;
// at run time a reference is looked up by its exact name in the owner's
// blackboard, and a name "Board/Var" that it lacks as "Var" of the global
// blackboard "Board". A variable that is absent reads as the type's empty
// value (false, 0, "", null); one found with another type than declared
// logs one error (once per name) and reads as empty too.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/bt/Variable.h"
#include "engine/core/Handle.h"

namespace hf::bt {

class Blackboard;

class VariableResolver {
 public:
  VariableResolver() = default;
  VariableResolver(const VariableResolver&) = delete;
  VariableResolver& operator=(const VariableResolver&) = delete;

  Handle<Blackboard> blackboard;
  /// Declared variables of the tree file: name to type.
  std::map<std::string, VarType> declared;
  /// The tree's name, for error lines.
  std::string treeName;

  /// The variable `name` holding a value of `type`, or null.
  const Variable* Resolve(const std::string& name, VarType type) const;

 private:
  mutable std::set<std::string> reported_;
};

}  // namespace hf::bt
