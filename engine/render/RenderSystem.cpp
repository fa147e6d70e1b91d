/*
 * Keeps the lists of enabled render components and turns them into one renderer frame. LateFrame
 * advances particles and trails; Draw then hands cameras, light, meshes, lines and effects to the
 * renderer, which records the 3D items and draws them for its cameras in EndFrame. The system
 * starts with a headless renderer, and AttachWindow replaces it with a GL one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"

namespace hf {

RenderSystem::RenderSystem() : renderer_(std::make_unique<Renderer>(RenderBackend::Headless)) {
  cameras_.reserve(8);
  meshes_.reserve(256);
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::AttachWindow(Window& window) {
  window.MakeCurrent();
  // Built to one side and moved in only after Init succeeds, so a failure leaves the headless
  // renderer, the window pointer and the batching flag as they were. The window's context has to
  // be current first, because Init makes GL calls.
  auto gl = std::make_unique<Renderer>(RenderBackend::OpenGL, window.contextGeneration());
  if (!gl->Init()) return false;
  renderer_ = std::move(gl);
  window_ = &window;
  batching_ = true;
  return true;
}

void RenderSystem::SetStaticBatching(bool on) {
  if (!on) batcher_.Clear();
  batching_ = on;
}

// Chosen over the template for mesh renderers, because the batcher has to let go of the renderer
// as well as the list.
void RenderSystem::Remove(MeshRenderer* m) {
  std::erase(meshes_, m);
  batcher_.Forget(*m);
}

Vec2 RenderSystem::screenSize() const {
  return window_ ? window_->framebufferSize() : virtualSize_;
}

Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    // The strict comparison keeps the camera added first when depths are equal.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

uint64_t RenderSystem::AddOverlayDrawer(int order, std::function<void(Batch2D&)> draw) {
  uint64_t id = nextDrawerId_++;
  Drawer d{id, order, std::move(draw)};
  // Finds the place after the drawers of equal order, so those run as they were added: a new 10
  // among 0, 10, 10, 20 goes in at index 3.
  auto at = std::upper_bound(drawers_.begin(), drawers_.end(), order,
                             [](int o, const Drawer& x) { return o < x.order; });
  drawers_.insert(at, std::move(d));
  return id;
}

void RenderSystem::RemoveOverlayDrawer(uint64_t id) {
  for (size_t i = 0; i < drawers_.size(); ++i) {
    if (drawers_[i].id == id) {
      drawers_.erase(drawers_.begin() + long(i));
      return;
    }
  }
}

void RenderSystem::LateFrame() {
  float dt = Time::DeltaTime();
  for (ParticleSystem* p : particles_) p->Simulate(dt);
  for (TrailRenderer* t : trails_) t->Simulate(dt);
}

void RenderSystem::Draw() {
  if (!drawing_) return;
  Renderer& r = *renderer_;
  r.BeginFrame(screenSize());
  r.SetLight(lights_.empty() ? SceneLight{} : lights_.front()->sceneLight());
  // The cameras may come in any order, since EndFrame sorts them by depth.
  for (Camera* c : cameras_) r.AddCamera(c->view());
  if (batching_) {
    batcher_.Draw(meshes_, r);
  } else {
    for (MeshRenderer* m : meshes_) {
      if (!m->mesh()) continue;
      r.DrawMesh(*m->mesh(), m->material(), m->transform().localToWorldMatrix(),
                 m->gameObject().layer());
    }
  }
  for (LineRenderer* l : lines_) {
    r.DrawWorldLine(l->Resolve(), l->texture.get(), l->gameObject().layer());
  }
  for (ParticleSystem* p : particles_) {
    r.DrawParticles(p->emitter(), p->texture.get(), p->gameObject().layer());
  }
  for (TrailRenderer* t : trails_) {
    r.DrawTrail(t->ribbon(), t->texture.get(), t->gameObject().layer());
  }
  for (ScreenLine* s : screenLines_) r.DrawScreenLine(s->points, s->style());
  for (const Drawer& d : drawers_) d.draw(r.ui());
  r.EndFrame();
}

}  // namespace hf
