/*
 * Reads the left-handed setting on waking and again at each change event, and hands it to Apply,
 * which publishes the covered width and reflects the listed rectangles when the side differs from
 * the current one.
 */
#include "game/ui/LeftHandedLayout.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HudCover.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/UISettingsEvent.h"

namespace hf {

HF_COMPONENT(LeftHandedLayout);

void LeftHandedLayout::Describe(TypeBuilder<LeftHandedLayout>& t) {
  t.Field("mirrored", &LeftHandedLayout::mirrored).Field("coveredRight", &LeftHandedLayout::coveredRight);
}

void LeftHandedLayout::Awake() {
  Apply(DisplaySettings::LeftHanded());
  MessageBroker::Default()
      .Receive<UISettingsEvent::UpdateLeftHanded>()
      .Subscribe([this](const UISettingsEvent::UpdateLeftHanded&) {
        Apply(DisplaySettings::LeftHanded());
      })
      .AddTo(*this);
}

void LeftHandedLayout::Apply(bool left) {
  *HudCover::right = left ? coveredRight : 0.0f;
  // The reflection undoes itself, so a second call with the same side must stop here or it would
  // turn the controls back.
  if (left == mirrored_) return;
  mirrored_ = left;
  for (Handle<GameObject>& handle : mirrored) {
    GameObject* o = handle.Get();
    auto* r = o ? o->GetComponent<ui::RectTransform>() : nullptr;
    if (!r) continue;
    // The reflection x -> 1 - x of the parent's rectangle: the anchors trade
    // places, the pivot turns and the offset from the anchors changes sign.
    const float minX = r->anchorMin.x;
    // Anchors from 0.7 to 0.9 become 0.1 to 0.3; minX keeps the old value because anchorMin.x is
    // overwritten first.
    r->anchorMin.x = 1 - r->anchorMax.x;
    r->anchorMax.x = 1 - minX;
    r->pivot.x = 1 - r->pivot.x;
    r->anchoredPosition.x = -r->anchoredPosition.x;
  }
}

}  // namespace hf
