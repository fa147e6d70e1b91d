// KeyboardFocus: the keyboard's way through the screens, run by the
// EventSystem once a frame after the pointer and before the buttons'
// shortcut keys.
//
// Tab moves the focus to the next widget, Shift+Tab to the one before (both
// wrap around); Enter or Space press the focused widget (Selectable::Submit),
// Left and Right step a focused slider. Escape is left to the shortcuts.
// A key the focus used is not offered to the shortcuts, and game code can
// ask (KeyUsed) so that one key does one thing.
//
// The widgets Tab reaches are the interactable, navigable selectables that
// draw this frame and that a pointer press could reach: a press at the
// widget's centre lands on it (for a widget in a scroll view, a press at the
// view's centre lands in the view, and focusing the widget scrolls it into
// view). So a pop-up that covers its screen holds the focus while it is
// open, and hidden, covered or disabled widgets are skipped. Their order is
// Selectable::focusOrder, then reading order: rows from the top (widgets
// whose centres lie within half a height of each other share a row), each
// row from the left. A scroll view's widgets take its place in that order,
// together and in their own reading order, so scrolling changes nothing.
//
// The ring shows from the first navigation key (Tab, Enter, Space, Escape,
// an arrow) until a real pointer is next pressed or moved. While it shows,
// the focus is kept on a reachable widget: when the focused one goes (its
// screen closed, a pop-up covered it) the focus goes back to the widget
// focused before, if that one is reachable again, else to the screen's main
// action (Selectable::mainAction), else nowhere until the next Tab. The key
// that shows the ring only shows it when the focus is somewhere: Tab then
// stays, and Enter or Space press nothing the player could not see.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace hf {
class InputSystem;
}

namespace hf::ui {

class KeyboardFocus {
 public:
  KeyboardFocus();

  /// The focused widget, or null.
  Selectable* focused() const { return focused_.Get(); }
  /// The focused widget while the ring shows, else null.
  Selectable* visibleFocus() const { return ringShown_ ? focused_.Get() : nullptr; }
  bool ringShown() const { return ringShown_; }
  /// Moves the focus (null: nowhere); a widget in a scroll view is scrolled into view.
  void SetFocus(Selectable* s);
  /// Whether the focus used `key` this frame.
  bool KeyUsed(Key key) const;

  /// The widgets Tab reaches now, in Tab order (rebuilt by each call).
  const std::vector<Selectable*>& Reachable(UISystem& ui);

  /// One frame: `pointerUsed` hides the ring, then this frame's keys.
  void Update(UISystem& ui, const InputSystem* input, bool pointerUsed);

 private:
  struct Candidate {
    Selectable* widget;
    Rect rect;
    Rect place;  ///< where it sits in reading order: its scroll view's, else its own
  };
  bool Contains(const Selectable* s) const;
  static bool Reaches(const std::vector<UISystem::Item>& items, const UISystem::Item& item,
                      Selectable& s, Rect& place);
  static bool StillReachable(UISystem& ui, Selectable& s);
  void KeepValid();

  Handle<Selectable> focused_;
  std::vector<Handle<Selectable>> before_;  // focused earlier, most recent last
  std::vector<Candidate> candidates_;       // kept between frames: no allocation when steady
  std::vector<Selectable*> order_;
  std::vector<Key> used_;
  bool ringShown_ = false;
};

}  // namespace hf::ui
