// Pointer notices for UI components. A component receives a kind of notice
// by deriving from its interface (several at once if it likes); the
// EventSystem finds the receiver by starting at the topmost graphic under
// the pointer and walking up the hierarchy to the first object with an
// enabled component of that interface. So a label inside a button passes
// its click to the button, and a drag on a button inside a scroll view goes
// to the scroll view (buttons take no drags).
// These small interfaces share one header because they are one protocol.
#pragma once

#include "engine/core/Math.h"

namespace hf {
class GameObject;
}

namespace hf::ui {

struct PointerEventData {
  Vec2 position;              ///< pixels, origin bottom-left, y up
  Vec2 delta;                 ///< movement since the last notice of this press, pixels
  Vec2 pressPosition;         ///< where the press began
  GameObject* hit = nullptr;  ///< topmost object under the pointer now (may be null)
  Vec2 scroll;                ///< wheel notches this frame, y away from the player
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// Sent to the receiver of the pointer-down when the press ends, wherever the pointer is.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// A press and a release both on this receiver, without a drag taken by another one.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};

/// Drags: begin once a held pointer has moved past the drag threshold, then
/// every movement, then the end at release (after pointer-up and click).
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

/// The mouse wheel turned while the pointer was over the receiver (`scroll`).
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace hf::ui
