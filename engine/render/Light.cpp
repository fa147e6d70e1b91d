/*
 * Registers the light with the render system while it is enabled, and packs its direction, colours
 * and intensity into one value on request.
 */
#include "engine/render/Light.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace hf {

HF_COMPONENT(Light);

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient);
}

SceneLight Light::sceneLight() const {
  return {transform().forward(), color, intensity, ambient};
}

void Light::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void Light::OnDisable() {
  // Looks the system up without creating it, so disabling does not bring a new one into being.
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
