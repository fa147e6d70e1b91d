// RenderSystem: draws the scene's render components each frame.
//  - LateFrame (after every LateUpdate, so it sees where objects ended up):
//    steps particle systems and trails by the scaled frame time.
//  - Draw: one Renderer frame. Every enabled Camera draws the enabled
//    MeshRenderers, LineRenderers, ParticleSystems and TrailRenderers whose
//    object layer is in its culling mask; the first enabled Light lights the
//    scene (a default light when there is none); ScreenLines go over the 3D
//    view; then the overlay drawers (the UI toolkit) add 2D on top, by order.
// Without a window the system is headless: it does all the CPU work and makes
// no GL call, with a virtual screen of 1280x720 pixels for cameras and
// screen-space maths. Components register themselves while enabled, so a
// frame walks short lists and allocates nothing. A headless run whose
// frames nobody looks at (a simulated shot) can switch Draw off with
// SetDrawing(false); LateFrame still steps particles and trails.
// With a window, mesh renderers that stand still are drawn in static batches
// (StaticBatcher: a few draw calls for a level's fixed geometry); headless
// they are not unless SetStaticBatching(true) asks for it. The stats are the
// same either way except for the draw calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"

namespace hf {

class Window;
class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class ScreenLine;
class ParticleSystem;
class TrailRenderer;

class RenderSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 100;

  RenderSystem();
  ~RenderSystem() override;

  /// Draws into `window` from now on (a GL renderer on its context); false
  /// (logged) when GL cannot start, and the system stays headless.
  bool AttachWindow(Window& window);
  Window* window() const { return window_; }
  Renderer& renderer() { return *renderer_; }
  /// Pixels of the window's drawable, or the virtual screen when headless.
  Vec2 screenSize() const;
  void SetVirtualScreenSize(Vec2 size) { virtualSize_ = size; }
  /// Whether Draw builds a frame (on unless switched off).
  bool drawing() const { return drawing_; }
  void SetDrawing(bool on) { drawing_ = on; }
  /// Whether still mesh renderers are drawn in static batches (on with a window).
  bool staticBatching() const { return batching_; }
  void SetStaticBatching(bool on);
  const StaticBatcher& staticBatcher() const { return batcher_; }

  /// The camera with the lowest depth among the enabled ones (first added on ties), or null.
  Camera* mainCamera() const;

  /// Adds a 2D drawer called every Draw after the 3D view and screen lines, in
  /// increasing `order`. Returns an id for RemoveOverlayDrawer.
  uint64_t AddOverlayDrawer(int order, std::function<void(Batch2D& ui)> draw);
  void RemoveOverlayDrawer(uint64_t id);

  /// The last drawn frame (GL only; call before the window swaps).
  bool ReadPixels(Image& out) const { return renderer_->ReadPixels(out); }

  void LateFrame() override;
  void Draw() override;

  // Registration, called by the components as they are enabled and disabled.
  template <class T>
  void Add(T* c) {
    ListFor(c).push_back(c);
  }
  void Remove(MeshRenderer* m);
  template <class T>
  void Remove(T* c) {
    auto& list = ListFor(c);
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == c) {
        list.erase(list.begin() + long(i));
        return;
      }
    }
  }

 private:
  std::vector<Camera*>& ListFor(Camera*) { return cameras_; }
  std::vector<Light*>& ListFor(Light*) { return lights_; }
  std::vector<MeshRenderer*>& ListFor(MeshRenderer*) { return meshes_; }
  std::vector<LineRenderer*>& ListFor(LineRenderer*) { return lines_; }
  std::vector<ScreenLine*>& ListFor(ScreenLine*) { return screenLines_; }
  std::vector<ParticleSystem*>& ListFor(ParticleSystem*) { return particles_; }
  std::vector<TrailRenderer*>& ListFor(TrailRenderer*) { return trails_; }

  struct Drawer {
    uint64_t id;
    int order;
    std::function<void(Batch2D&)> draw;
  };

  std::unique_ptr<Renderer> renderer_;
  Window* window_ = nullptr;
  bool drawing_ = true;
  bool batching_ = false;
  StaticBatcher batcher_;
  Vec2 virtualSize_{1280, 720};
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<ScreenLine*> screenLines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Drawer> drawers_;
  uint64_t nextDrawerId_ = 1;
};

}  // namespace hf
