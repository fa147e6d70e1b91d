/*
 * Turns a trail, given by catalogue ID, by pointer or as the player's equipped one, into effect
 * copies parented to the targets. All three ways in end in AttachEffects, which fills
 * trailRenderers. Show and Hide work on that list alone, so they change nothing before a trail is
 * attached.
 */
#include "game/player/TrailPresenter.h"

#include "engine/assets/SceneFile.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/player/TrailConfig.h"

namespace hf {

HF_COMPONENT(TrailPresenter);

void TrailPresenter::Describe(TypeBuilder<TrailPresenter>& t) {
  t.Base<ItemPresenter<Trail>>().Field("targets", &TrailPresenter::targets);
}

std::vector<std::pair<std::string, int32_t>> TrailPresenter::ItemIds() const {
  return IdsOf(ResourceLocator::Locate<TrailConfig>());
}

void TrailPresenter::Initialize(int32_t itemID) {
  const TrailConfig* config = ResourceLocator::Locate<TrailConfig>();
  // Without a catalogue the trail is null, which AttachEffects takes as nothing to attach.
  Initialize(config ? config->GetItem(itemID) : nullptr);
}

void TrailPresenter::Initialize(const Trail* trail) {
  ItemPresenter<Trail>::Initialize(trail);
  AttachEffects(trail, targets, &trailRenderers);
}

void TrailPresenter::InitializeOnCreateFromPlayer() {
  Initialize(ServiceLocator::Locate<Player>().EquippedTrail().Value());
}

void TrailPresenter::AttachEffects(const Trail* trail,
                                   const std::vector<Handle<GameObject>>& targets,
                                   std::vector<Handle<TrailRenderer>>* collected) {
  if (!trail || trail->EffectTemplate().empty()) return;
  for (const Handle<GameObject>& target : targets) {
    GameObject* anchor = target.Get();
    if (!anchor) continue;
    GameObject* copy = InstantiateTemplate(trail->EffectTemplate(), &anchor->transform());
    if (!copy)
      return;  // a missing template is logged once by the loader; the rest would fail alike
    // The template's root may carry a pose of its own; clearing the local position and rotation
    // puts the copy exactly on its target. The template's scale is kept.
    copy->transform().SetLocalPosition(Vec3{});
    copy->transform().SetLocalRotation(Quat{});
    // Appends and never clears, so renderers from an earlier call stay listed and Hide still
    // reaches them. PlayerTrails passes null and keeps no handles.
    if (collected)
      for (TrailRenderer* renderer : copy->GetComponentsInChildren<TrailRenderer>(true))
        collected->push_back(renderer);
  }
}

void TrailPresenter::Show() {
  SetVisible(true);
}

void TrailPresenter::Hide() {
  SetVisible(false);
}

void TrailPresenter::SetVisible(bool visible) {
  for (const Handle<TrailRenderer>& renderer : trailRenderers)
    if (TrailRenderer* r = renderer.Get()) {
      r->SetVisible(visible);
      r->SetEmitting(visible);
      // Points gathered before hiding would join the old place to the new
      // one in a straight streak when shown again (a barrel's mouth).
      if (!visible) r->Clear();
    }
}

}  // namespace hf
