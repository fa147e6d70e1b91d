// UISystem: keeps the enabled canvases, lays them out and draws them.
//  - LateFrame: rebuilds the layout (layout groups, size fitters) of every
//    canvas, after game code had its Update and LateUpdate.
//  - Drawing: every enabled canvas, in increasing sorting order, goes into the
//    renderer's UI batch (on top of the 3D view and screen lines) through a
//    drawer of the RenderSystem. Without a RenderSystem nothing is drawn, but
//    layout and pointer events work the same (headless runs and tests).
// The draw list (graphics bottom first, with their pixel rectangles, clip
// rectangles and group alpha) also answers the pointer: the topmost graphic
// under a point that catches it. Over everything, the focus ring marks the
// widget the keyboard has focused while the EventSystem shows it: a white
// frame between two dark ones, so it reads on light and dark screens alike.
// When nobody sees the UI (a render system with drawing switched off: a
// simulated shot), LateFrame leaves the layout alone and the next draw list
// (a raycast) rebuilds it first, and the event system does not raycast for
// a pointer that has not changed.
// The screen size is what SetScreenSize forces, else the window's pixels,
// else (headless) the InputSystem's screen, else the RenderSystem's virtual
// screen, else 1280x720.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace hf {
class Batch2D;
class RenderSystem;
class Transform;
}  // namespace hf

namespace hf::ui {

class Canvas;
class Graphic;

class UISystem : public EngineSystem {
 public:
  static constexpr int kOrder = 110;

  struct Item {
    Graphic* graphic;
    Canvas* layer;  ///< the canvas whose sorting order it draws at
    Rect rect;      ///< screen pixels
    Rect clip;      ///< screen pixels; only meaningful when `clipped`
    bool clipped;
    float alpha;
    float pixelScale;
    bool blocksRaycasts;
  };

  ~UISystem() override;

  /// The screen size UI lays out against, in pixels.
  static Vec2 ScreenSize();
  /// Forces a screen size (tests, tools); nullopt goes back to the renderer's.
  void SetScreenSize(std::optional<Vec2> size) { screenOverride_ = size; }

  /// Every graphic that draws this frame, bottom first.
  const std::vector<Item>& BuildDrawList();
  /// The topmost graphic at a screen pixel that catches the pointer, or null.
  Graphic* Raycast(Vec2 screenPoint);
  /// The same within a draw list already built (many tests against one frame).
  static Graphic* RaycastIn(const std::vector<Item>& items, Vec2 screenPoint);
  /// Draws every enabled canvas into `batch`.
  void DrawInto(Batch2D& batch);
  /// Rebuilds the layout of every enabled canvas now.
  void RebuildLayouts();
  /// Whether nobody looks at the UI: a render system exists and does not draw.
  bool unseen() const;

  void LateFrame() override;

  // Registration, called by canvases as they are enabled and disabled.
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  struct Walk {
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
  };
  void Visit(Transform& node, Canvas* layer, Walk w);
  void DrawFocusRing(Batch2D& batch);
  const std::vector<Canvas*>& Layers();

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> layers_;  // kept between frames: a steady frame allocates nothing
  std::vector<Item> items_;
  std::optional<Vec2> screenOverride_;
  uint64_t drawerId_ = 0;
  bool layoutStale_ = false;  // unseen: the layout waits for the next draw list
  // Found on first need; systems live as long as their engine.
  mutable const RenderSystem* render_ = nullptr;
};

}  // namespace hf::ui
