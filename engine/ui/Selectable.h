// Selectable: the base of widgets the pointer works (Button, Toggle, Slider,
// Dropdown). It tracks hover and press and tints its target graphic for the
// state: disabled when not interactable (its own flag, or a CanvasGroup above
// with interactable off), pressed while a press that began on it is held over it,
// highlighted while the pointer is over it, else normal. The tint multiplies
// the graphic's colour and changes at once. The target graphic defaults to
// the first graphic on the same object.
//
// The keyboard reaches every selectable (see EventSystem): `focusOrder`
// orders a screen's widgets for Tab (lower first; equal ones in reading
// order), `mainAction` marks the widget focused first when its screen comes
// up under the keyboard, and `navigable` off leaves a widget out of the Tab
// order (a full-screen click catcher). Submit is Enter or Space on the
// focused widget; Step is Left or Right on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class Graphic;
class UISystem;

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted = {0.96f, 0.96f, 0.96f, 1};
  Color pressed = {0.78f, 0.78f, 0.78f, 1};
  Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
  static void Describe(TypeBuilder<ColorBlock>& t);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;
  int focusOrder = 0;
  bool mainAction = false;
  bool navigable = true;

  /// Own flag and every CanvasGroup above allow interaction.
  bool IsInteractable() const;
  void SetInteractable(bool on);
  SelectionState state() const;

  /// Enter or Space while focused; whether the key did something.
  virtual bool Submit() { return false; }
  /// Left (-1) or Right (+1) while focused; whether the key did something.
  virtual bool Step(int /*direction*/) { return false; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<Selectable>& t);

 protected:
  /// Applies the state's tint to the target graphic.
  void UpdateTint();

 private:
  bool hovered_ = false;
  bool pressed_ = false;
  UISystem* ui_ = nullptr;  // the engine's, found on first need
};

}  // namespace hf::ui
