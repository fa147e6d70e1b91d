/*
 * Ties the Camera component to the RenderSystem: enabled cameras are registered there, and view()
 * copies the component's settings and its object's pose into a plain ViewCamera. The point
 * conversions in the header build on that copy, so they follow the transform at the moment of the
 * call.
 */
#include "engine/render/Camera.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace hf {

HF_COMPONENT(Camera);

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("clearSky", &Camera::clearSky)
      .Field("skyBottom", &Camera::skyBottom)
      .Field("skyTop", &Camera::skyTop)
      .Field("viewport", &Camera::viewport);
}

// Null also when no RenderSystem exists yet; asking doesn't create one, unlike screenSize.
Camera* Camera::main() {
  auto* sys = Engine::Get().GetSystem<RenderSystem>();
  return sys ? sys->mainCamera() : nullptr;
}

Vec2 Camera::screenSize() {
  return Engine::Get().GetOrCreateSystem<RenderSystem>().screenSize();
}

ViewCamera Camera::view() const {
  ViewCamera v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  v.viewport = viewport;
  v.cullingMask = cullingMask;
  v.depth = depth;
  v.clearSky = clearSky;
  v.sky = {skyBottom, skyTop};
  return v;
}

void Camera::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void Camera::OnDisable() {
  // Looks the system up without creating it, so disabling a camera never brings up a RenderSystem.
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
