/*
 * Lends the main camera this component's sky and hands the camera's own colours back afterwards.
 * LateUpdate saves those colours before first painting over them. Restore, shared with OnDisable,
 * writes them back and forgets the camera.
 */
#include "game/level/EnvironmentSky.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace hf {

HF_COMPONENT(EnvironmentSky);

void EnvironmentSky::Describe(TypeBuilder<EnvironmentSky>& t) {
  t.Field("skyTop", &EnvironmentSky::skyTop).Field("skyBottom", &EnvironmentSky::skyBottom);
}

void EnvironmentSky::LateUpdate() {
  Camera* camera = Camera::main();
  if (camera != painted_.Get()) {
    // Must run before the save below, which overwrites the previous camera's colours.
    Restore();
    if (camera) {
      painted_ = Handle<Camera>(camera);
      ownTop_ = camera->skyTop;
      ownBottom_ = camera->skyBottom;
    }
  }
  if (camera) {
    camera->skyTop = skyTop;
    camera->skyBottom = skyBottom;
  }
}

void EnvironmentSky::OnDisable() {
  Restore();
}

void EnvironmentSky::Restore() {
  if (Camera* camera = painted_.Get()) {
    camera->skyTop = ownTop_;
    camera->skyBottom = ownBottom_;
  }
  painted_ = {};
}

}  // namespace hf
