// TiltButton: one of the two in-flight buttons that spin the ragdoll. While
// its pointer is down it holds Ragdoll::isHoldingLeft (isLeft) or
// isHoldingRight; the flags are shared by every ragdoll. Its opacity is the
// stored setting "Opacity" (0, fully transparent, until the player sets it),
// read when it is created and on each UISettings UpdateButtonOpacity notice,
// and its image (a ui::Graphic on the same object) is coloured white with it.
// The shade behind it (`disc`, optional) keeps its own colour with its alpha
// scaled by the opacity, so at opacity 0 nothing of the button shows.
// While held the button shows it: its object shrinks to pressedScale and the
// shade darkens to pressedShadeAlpha (both scaled by the opacity as well);
// hidden while held, it lets go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace hf {

template <class T>
class TypeBuilder;
class TiltButton : public Component {
 public:
  bool isLeft = false;
  Handle<ui::Graphic> disc;
  float pressedScale = 0.88f;
  float pressedShadeAlpha = 0.7f;

  void OnPointerDown();
  void OnPointerUp();
  /// Re-reads the stored opacity (the settings screens call this after storing one).
  void RefreshOpacity();
  float opacity() const { return opacity_; }
  bool pressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<TiltButton>& t);

 private:
  void Show();
  float opacity_ = 0;
  float discAlpha_ = -1;  // the shade's own alpha, read once
  bool pressed_ = false;
};

}  // namespace hf
