/*
 * Connects a particle emitter to the component life cycle. Awake passes the settings to the
 * emitter, Start may play it, and OnEnable and OnDisable put the component on the render system's
 * list and take it off, which decides whether Simulate is called each frame. Play, Stop, Pause and
 * Clear share one path, ForSelfAndChildren, which gathers the systems under this object into a
 * list kept between calls and applies a small function to each emitter.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace hf {
namespace {
// The systems under one being played or stopped; kept between calls.
std::vector<ParticleSystem*>& EffectSystems() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
}  // namespace

HF_COMPONENT(ParticleSystem);

void FloatRange::Describe(TypeBuilder<FloatRange>& t) {
  t.Field("min", &FloatRange::min).Field("max", &FloatRange::max);
}
void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}
void ColorKey::Describe(TypeBuilder<ColorKey>& t) {
  t.Field("time", &ColorKey::time).Field("color", &ColorKey::color);
}
void ParticleSettings::Describe(TypeBuilder<ParticleSettings>& t) {
  using S = ParticleSettings;
  t.Field("duration", &S::duration)
      .Field("looping", &S::looping)
      .Field("playOnStart", &S::playOnStart)
      .Field("startLifetime", &S::startLifetime)
      .Field("startSpeed", &S::startSpeed)
      .Field("startSize", &S::startSize)
      .Field("startColor", &S::startColor)
      .Field("startColorAlt", &S::startColorAlt)
      .Field("gravityModifier", &S::gravityModifier)
      .Field("emissionRate", &S::emissionRate)
      .Field("bursts", &S::bursts)
      .Field("coneAngle", &S::coneAngle)
      .Field("shapeRadius", &S::shapeRadius)
      .Field("colorOverLife", &S::colorOverLife)
      .Field("endSizeMultiplier", &S::endSizeMultiplier)
      .Field("maxParticles", &S::maxParticles)
      .Field("seed", &S::seed);
}
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("settings", &ParticleSystem::settings)
      .Method("Play", &ParticleSystem::Play)
      .Method("Pause", &ParticleSystem::Pause)
      .Method("Clear", &ParticleSystem::Clear);
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(Fn fn) {
  // Includes this component; each system acts on its own emitter only. The
  // list is kept (main thread only; fn does not come back here), so playing
  // an effect allocates nothing.
  std::vector<ParticleSystem*>& systems = EffectSystems();
  // The list still holds the systems of the previous call, which may be gone by now, so it is
  // emptied before it is filled.
  systems.clear();
  gameObject().GetComponentsInChildren(systems, true);
  for (ParticleSystem* ps : systems) fn(*ps);
}

void ParticleSystem::Play() {
  ForSelfAndChildren([](ParticleSystem& p) { p.emitter_.Play(); });
}
void ParticleSystem::Stop(bool clear) {
  ForSelfAndChildren([clear](ParticleSystem& p) { p.emitter_.Stop(clear); });
}
void ParticleSystem::Pause() {
  ForSelfAndChildren([](ParticleSystem& p) { p.emitter_.Pause(); });
}
void ParticleSystem::Clear() {
  ForSelfAndChildren([](ParticleSystem& p) { p.emitter_.Clear(); });
}

// Steps this emitter only, unlike Play and Stop: the systems on child objects are on the render
// system's list themselves and would otherwise advance twice in a frame.
void ParticleSystem::Simulate(float dt) {
  emitter_.Simulate(dt, transform().position(), transform().rotation());
}

void ParticleSystem::Awake() {
  emitter_.SetSettings(settings);
  EffectSystems().reserve(16);  // playing an effect in flight then finds room
}
void ParticleSystem::Start() {
  // Plays only this emitter; a child system starts by its own playOnStart.
  if (settings.playOnStart) emitter_.Play();
}
void ParticleSystem::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void ParticleSystem::OnDisable() {
  // Looks the render system up without creating it: when there is none, there is no list to leave,
  // and a component being disabled must not bring one to life.
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
