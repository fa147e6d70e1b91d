/*
 * Looks a name up locally first, then on a global blackboard, checks the type and refreshes the
 * variable before handing it out.
 */
#include "engine/bt/VariableResolver.h"

#include "engine/bt/Blackboard.h"
#include "engine/bt/GlobalBlackboard.h"
#include "engine/core/Log.h"

namespace hf::bt {

const Variable* VariableResolver::Resolve(const std::string& name, VarType type) const {
  Variable* found = nullptr;
  if (Blackboard* local = blackboard.Get()) found = local->Find(name);
  if (!found) {
    size_t slash = name.find('/');
    // Splits at the first slash: "Board/A/B" asks "Board" for "A/B".
    if (slash != std::string::npos && slash > 0) {
      if (GlobalBlackboard* global = GlobalBlackboard::FindByName(name.substr(0, slash)))
        found = global->Find(name.substr(slash + 1));
    }
  }
  if (!found) return nullptr;
  if (found->type != type) {
    // insert reports true only for a new name, which limits the log to one line.
    if (reported_.insert(name).second)
      HF_LOG_ERROR("tree {}: variable \"{}\" holds a {}, the tree declares a {}; it reads as empty",
                   treeName, name, VarTypeName(found->type), VarTypeName(type));
    return nullptr;
  }
  found->Refresh();
  return found;
}

}  // namespace hf::bt
