// EventSystem: turns the primary pointer into UI notices, once a frame in
// BeginFrame (so game Update code sees this frame's clicks). The receiver of
// each notice is found from the topmost graphic under the pointer (see
// UISystem: higher canvas sorting order on top, then later in the hierarchy)
// by walking up to the first enabled component with the notice's interface
// (engine/ui/PointerHandler.h). Graphics on disabled canvases, inactive
// objects or under a CanvasGroup that blocks no raycasts are never hit;
// under a non-interactable group they are hit but selectables ignore them.
//
// Order within a frame: exit/enter (hover changes), then pointer-down on
// the press frame; while held, begin-drag once the pointer has moved
// dragThreshold pixels from the press (if a drag receiver exists), then drag
// on every move; on the release frame pointer-up, click (when the release is
// over the same click receiver that was pressed and no other receiver took a
// drag), then end-drag. A drag taken by a different receiver (a scroll view
// under a button) cancels the click and sends the pointer-up at once.
//
// The mouse wheel (always from the Input facade) goes to the first scroll
// receiver at or above the graphic under the pointer, after the hover changes.
//
// Keyboard shortcuts: a button whose `shortcut` names a key pressed this frame
// is clicked when it is interactable and a pointer press at its centre would
// reach it (nothing covers it); of several such buttons the topmost is
// clicked, one per key. So Escape on a pop-up presses the pop-up's button,
// not the one of the screen behind it. Shortcuts run after the pointer and
// the keyboard focus (engine/ui/KeyboardFocus.h), and a key the focus used
// is not a shortcut in the same frame.
//
// The pointer comes from SetPointerSource, else from the last Inject, else
// from the Input facade (engine/input): the primary pointer of this frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerHandler.h"

namespace hf::ui {

/// The primary pointer in one frame. A press or release is also seen from
/// `held` changing between frames; the flags add presses that began and ended
/// within one frame (a quick tap), which `held` alone cannot show.
struct PointerState {
  Vec2 position{-1, -1};  ///< pixels, origin bottom-left, y up
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  /// A real pointer was pressed, moved or released: the keyboard's focus
  /// ring hides. (The keyboard's stand-in pointer is not pointer use.)
  bool used = false;
};

class EventSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 60;  // after input polling, before most systems

  /// Pixels a held pointer must travel before a drag begins.
  float dragThreshold = 10;

  /// The current engine's event system, or null.
  static EventSystem* Current();

  void SetPointerSource(std::function<PointerState()> source) { source_ = std::move(source); }
  /// The pointer state to use from the next frame on, when there is no source
  /// (nullopt goes back to the Input facade).
  void Inject(std::optional<PointerState> state) { injected_ = state; }
  /// This frame's primary pointer as the Input facade reports it.
  static PointerState FromInput();
  const PointerState& pointer() const { return last_; }

  /// Whether the pointer was over a graphic that catches it, or over a
  /// developer tool window (DebugGui), this frame.
  bool IsPointerOverUI() const { return overUI_; }
  /// Whether a screen point is over such a graphic now.
  bool IsPointerOverUI(Vec2 screenPoint) const;
  /// Whether the press in progress (or the last one) began over the UI: the
  /// game ignores drags that start on a button.
  bool pressStartedOverUI() const { return pressOverUI_; }
  /// Topmost object under the pointer this frame, or null.
  GameObject* hoveredObject() const { return hovered_.Get(); }
  /// Receiver of the drag in progress, or null.
  Component* dragReceiver() const { return dragging_ ? drag_.Get() : nullptr; }

  /// The keyboard's focus and its ring.
  KeyboardFocus& focus() { return focus_; }
  const KeyboardFocus& focus() const { return focus_; }
  /// Whether the UI used `key` this frame (moved or pressed with the focus,
  /// or pressed a shortcut's button): game code leaves such a key alone.
  bool KeyUsed(Key key) const;

  void BeginFrame() override;

 private:
  void UpdateHover(GameObject* hit, const PointerEventData& e);
  void Press(GameObject* hit, PointerEventData& e);
  void Hold(const PointerEventData& e);
  void Release(GameObject* hit, const PointerEventData& e);
  void PressShortcuts();

  std::function<PointerState()> source_;
  std::optional<PointerState> injected_;
  PointerState last_;
  Handle<GameObject> hovered_;
  Handle<GameObject> lastHit_;  // the last raycast's object, for an unseen UI
  bool lastHitObject_ = false;  // whether that raycast hit one at all
  Handle<Component> down_, up_, click_, drag_;
  Vec2 pressPosition_;
  bool overUI_ = false;
  bool pressOverUI_ = false;
  bool eligibleForClick_ = false;
  bool dragging_ = false;
  KeyboardFocus focus_;
  std::vector<Key> shortcutKeys_;  // keys that pressed a shortcut's button this frame
};

}  // namespace hf::ui
