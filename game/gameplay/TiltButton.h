// TiltButton: one of the two in-flight buttons that spin the ragdoll. While
// its pointer is down it holds Ragdoll::isHoldingLeft (isLeft) or
// isHoldingRight; the flags are shared by every ragdoll. Its opacity is the
// stored setting "Opacity" (0, fully transparent, until the player sets it),
// read when it is created and on each UISettings UpdateButtonOpacity notice,
// and its image (a ui::Graphic on the same object) is coloured white with it.
#pragma once

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;
class TiltButton : public Component {
 public:
  bool isLeft = false;

  void OnPointerDown();
  void OnPointerUp();
  /// Re-reads the stored opacity (the settings screens call this after storing one).
  void RefreshOpacity();
  float opacity() const { return opacity_; }

  void Awake() override;
  static void Describe(TypeBuilder<TiltButton>& t);

 private:
  float opacity_ = 0;
};

}  // namespace hf
