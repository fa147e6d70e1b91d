// LeftHandedLayout: mirrors a screen's one-handed controls left for right
// while the player's "LeftHanded" setting is on (DisplaySettings). Each
// object of `mirrored` is reflected within its parent: anchors, pivot and
// position swap sides, its size and content stay as they are (a label is not
// written backwards). List a group and, where their order should turn too,
// its members. Applied when the component wakes and at every
// UISettingsEvent::UpdateLeftHanded, so a screen that is already open follows
// the toggle at once. Mirroring twice gives the authored layout back.
// `coveredRight` is the share of the screen's width the mirrored controls
// then cover on the right; it is published as HudCover::right so the level
// camera keeps the hoops clear of it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class LeftHandedLayout : public Component {
 public:
  std::vector<Handle<GameObject>> mirrored;
  float coveredRight = 0;

  /// Lays the listed objects out for the left hand (`left`) or as authored.
  void Apply(bool left);
  bool isMirrored() const { return mirrored_; }

  void Awake() override;
  static void Describe(TypeBuilder<LeftHandedLayout>& t);

 private:
  bool mirrored_ = false;
};

}  // namespace hf
