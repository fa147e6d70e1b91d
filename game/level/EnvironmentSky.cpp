#include "game/level/EnvironmentSky.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace hf {

HF_COMPONENT(EnvironmentSky);

void EnvironmentSky::Describe(TypeBuilder<EnvironmentSky>& t) {
  t.Field("skyTop", &EnvironmentSky::skyTop).Field("skyBottom", &EnvironmentSky::skyBottom);
}

void EnvironmentSky::LateUpdate() {
  if (Camera* camera = Camera::main()) {
    camera->skyTop = skyTop;
    camera->skyBottom = skyBottom;
  }
}

}  // namespace hf
