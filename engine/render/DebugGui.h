// DebugGui: Dear ImGui over the game, for developer tools (the log console
// and its inspector). Panels register a visibility test and a draw function
// that makes ImGui calls. A frame in which no panel is visible makes no ImGui
// call at all, so the tools cost nothing while hidden.
//
// With a window attached (AttachWindow) it draws through ImGui's SDL2 and
// OpenGL3 backends in Draw, after the RenderSystem has finished the game's
// frame, the game's UI included, so the tools sit on top of everything.
// Without a window (headless runs, tests) there is no ImGui context: panels
// may be registered but are never drawn.
//
// Input: the window loop hands every SDL event to HandleSdlEvent before the
// game's input. ImGui sees every event; the call returns true for a press
// (mouse button, finger, wheel) that lands on a tool window and for the
// release or motion of such a press, and the loop then withholds the event
// from the game, so a click on the console never aims the ragdoll or presses
// a button below it. CoversPoint answers whether a screen point is on a tool
// window drawn in the last frame; the UI's EventSystem counts that as over
// the UI. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace hf {

class Window;

class DebugGui : public EngineSystem {
 public:
  /// After the RenderSystem (100): the game's frame, UI included, is drawn first.
  static constexpr int kOrder = 110;

  DebugGui();
  ~DebugGui() override;
  DebugGui(const DebugGui&) = delete;
  DebugGui& operator=(const DebugGui&) = delete;

  /// The current engine's system, or null when none was made.
  static DebugGui* Current();

  /// Starts ImGui on the window's GL context (current on this thread); false
  /// (logged) when a backend cannot start, and the system stays headless.
  bool AttachWindow(Window& window);
  bool attached() const { return attached_; }

  /// Adds a panel; `draw` runs inside the ImGui frame while `visible()` holds.
  /// Returns an id for RemovePanel.
  uint64_t AddPanel(std::function<bool()> visible, std::function<void()> draw);
  void RemovePanel(uint64_t id);
  /// Whether any panel wants to draw now.
  bool AnyPanelVisible() const;

  /// One SDL event from the window loop; true when the tools take it and the
  /// game must not see it.
  bool HandleSdlEvent(const SDL_Event& event);
  /// Whether a point (pixels, origin bottom-left, y up) is on a tool window
  /// drawn in the last frame.
  bool CoversPoint(Vec2 pixel) const;

  void Draw() override;

 private:
  struct Panel {
    uint64_t id;
    std::function<bool()> visible;
    std::function<void()> draw;
  };
  /// A point in ImGui's coordinates (window points, origin top-left).
  bool CoversGuiPoint(float x, float y) const;

  std::vector<Panel> panels_;
  uint64_t nextId_ = 1;
  Window* window_ = nullptr;
  bool attached_ = false;
  bool drewLastFrame_ = false;
  // Tool windows of the last frame: x0, y0, x1, y1 in ImGui's coordinates.
  std::vector<Vec4> windowRects_;
  float displayHeight_ = 0;     // ImGui's display height in window points
  float pixelsPerPoint_ = 1;    // framebuffer pixels per window point
  bool mouseCaptured_ = false;  // a mouse press began on a tool window
  std::vector<int64_t> capturedFingers_;
};

}  // namespace hf
