#include "engine/ui/Selectable.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace hf::ui {

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) {
  t.Field("normal", &ColorBlock::normal)
      .Field("highlighted", &ColorBlock::highlighted)
      .Field("pressed", &ColorBlock::pressed)
      .Field("disabled", &ColorBlock::disabled);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("focusOrder", &Selectable::focusOrder)
      .Field("mainAction", &Selectable::mainAction)
      .Field("navigable", &Selectable::navigable);
}

void Selectable::Awake() {
  RectTransform::Of(gameObject());
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::Above(gameObject()).interactable;
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
  UpdateTint();
}

SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press that wandered off the widget shows as normal until it comes back.
  if (pressed_ && hovered_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (state()) {
    case SelectionState::Normal:
      g->SetTint(colors.normal);
      break;
    case SelectionState::Highlighted:
      g->SetTint(colors.highlighted);
      break;
    case SelectionState::Pressed:
      g->SetTint(colors.pressed);
      break;
    case SelectionState::Disabled:
      g->SetTint(colors.disabled);
      break;
  }
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  UpdateTint();
}
void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}
void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  UpdateTint();
}
void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  UpdateTint();
}

void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  UpdateTint();
}

void Selectable::LateUpdate() {
  // Groups above may have changed. A tint only shows when the frame is drawn:
  // while nobody sees the UI (a simulated shot) the walk up the groups is
  // left for the first frame that draws again, whose own pass comes before
  // its drawing.
  if (!ui_) ui_ = Engine::Get().GetSystem<UISystem>();
  if (ui_ && ui_->unseen()) return;
  UpdateTint();
}

}  // namespace hf::ui
