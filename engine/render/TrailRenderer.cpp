/*
 * Ties a trail ribbon to a component's life: enabling registers it with the render system,
 * disabling removes it, and Simulate feeds the ribbon the object's position.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace hf {

HF_COMPONENT(TrailRenderer);

void TrailSettings::Describe(TypeBuilder<TrailSettings>& t) {
  using S = TrailSettings;
  t.Field("time", &S::time)
      .Field("minVertexDistance", &S::minVertexDistance)
      .Field("startWidth", &S::startWidth)
      .Field("endWidth", &S::endWidth)
      .Field("startColor", &S::startColor)
      .Field("endColor", &S::endColor)
      .Field("emitting", &S::emitting);
}
void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
  t.Field("settings", &TrailRenderer::settings)
      .Property<bool>("visible", &TrailRenderer::visible, &TrailRenderer::SetVisible)
      .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Simulate(float dt) {
  // The ribbon holds its own copy of the settings, so a change made here, by SetEmitting for
  // example, takes effect at the next step.
  ribbon_.settings() = settings;
  ribbon_.Update(dt, transform().position());
}

void TrailRenderer::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void TrailRenderer::OnDisable() {
  // GetSystem rather than GetOrCreateSystem, so that disabling does not create a render system
  // just to leave it.
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
