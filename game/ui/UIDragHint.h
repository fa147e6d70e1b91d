// UIDragHint: the first levels' "how to throw" line on the HUD. `hint` is
// shown at the start of a challenge with an index below `firstLevels` (and
// again after a retry there) until the ragdoll is launched; in endless mode
// and on later levels it stays hidden. Nothing else depends on it: the
// tutorials, when they come, can take its place.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIDragHint : public Component {
 public:
  Handle<GameObject> hint;
  int32_t firstLevels = 2;

  void Awake() override;
  static void Describe(TypeBuilder<UIDragHint>& t);

 private:
  void ShowForThisLevel();
  void SetShown(bool shown);
};

}  // namespace hf
