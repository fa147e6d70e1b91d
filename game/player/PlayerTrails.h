// PlayerTrails: obsolete, use TrailPresenter instead. When created it copies
// the equipped trail's effect template onto every target, without keeping the
// copies' trail components (so they cannot be hidden).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;
class PlayerTrails : public Component {
 public:
  std::vector<Handle<GameObject>> targets;

  void Awake() override;
  static void Describe(TypeBuilder<PlayerTrails>& t);
};

}  // namespace hf
