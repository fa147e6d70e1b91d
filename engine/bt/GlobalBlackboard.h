// GlobalBlackboard: a blackboard that trees find by its name, from any scene,
// while it is awake. `blackboardName` is the name (the object's name when
// left empty). When two live blackboards share a name the first registered
// one is found and the second logs a warning. SetName renames it: it is then
// found only under the new name.
#pragma once

#include <string>
#include <string_view>

#include "engine/bt/Blackboard.h"

namespace hf {

template <class T>
class TypeBuilder;

namespace bt {

class GlobalBlackboard : public Blackboard {
 public:
  std::string blackboardName;

  const std::string& Name() const { return blackboardName; }
  void SetName(std::string name) { blackboardName = std::move(name); }

  /// The first awake global blackboard with this name, or null.
  static GlobalBlackboard* FindByName(std::string_view name);

  void Awake() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<GlobalBlackboard>& t);
};

}  // namespace bt
}  // namespace hf
