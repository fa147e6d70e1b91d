// ScrollRect: a scroll view. Its content rectangle (usually larger, a child
// of the viewport) moves inside the viewport (default: the scroll rect's own
// object), which clips it: a RectMask is added to the viewport when it has
// none. Dragging anywhere on it moves the content along the enabled axes;
// Clamped movement keeps the content covering the viewport (content smaller
// than the viewport stays at its top-left). With inertia the content keeps
// moving after release and slows by decelerationRate (the fraction of speed
// kept after one second). The mouse wheel over it moves the content by
// scrollSensitivity canvas units a notch, within the same limits (a wheel
// turned away from the player shows what is above). normalizedPosition is (0, 0) at the bottom-left
// end and (1, 1) at the top-right: a list scrolled to its top has a
// vertical position of 1. The viewport and the content should not be scaled
// relative to each other.
#pragma once

#include <functional>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class RectTransform;

enum class MovementType { Unrestricted = 0, Clamped = 1 };

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 90;  ///< canvas units per wheel notch

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  /// Moves the content (its anchoredPosition), within the movement limits.
  void SetContentAnchoredPosition(Vec2 p);
  /// Moves the content (within the limits) so that `target`, an element of
  /// it, shows whole in the viewport where it fits, at once.
  void ScrollIntoView(const RectTransform& target);
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  /// Called with the normalized position whenever the content moves.
  uint64_t AddValueListener(std::function<void(Vec2)> fn) { return changed_.Add(std::move(fn)); }
  void RemoveValueListener(uint64_t id) { changed_.Remove(id); }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<ScrollRect>& t);

 private:
  RectTransform* View() const;
  /// The change to the content's position that brings it within the limits.
  Vec2 ClampDelta(Vec2 position) const;
  void MoveTo(Vec2 position);

  CallbackList<Vec2> changed_;
  Vec2 velocity_;
  Vec2 dragStartContent_;
  Vec2 dragStartPointer_;
  bool dragging_ = false;
};

}  // namespace hf::ui
