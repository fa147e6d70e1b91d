#include "game/player/SkinPresenter.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/player/SkinConfig.h"

namespace hf {

HF_COMPONENT(SkinPresenter);

void SkinPresenter::Describe(TypeBuilder<SkinPresenter>& t) {
  t.Base<ItemPresenter<Skin>>()
      .Field("skinRenderer", &SkinPresenter::skinRenderer)
      .Field("animator", &SkinPresenter::animator);
}

std::vector<std::pair<std::string, int32_t>> SkinPresenter::ItemIds() const {
  return IdsOf(ResourceLocator::Locate<SkinConfig>());
}

void SkinPresenter::Initialize(int32_t itemID) {
  const SkinConfig* config = ResourceLocator::Locate<SkinConfig>();
  Initialize(config ? config->GetItem(itemID) : nullptr);
}

void SkinPresenter::RememberOriginals(GameObject& root) {
  if (remembered_ == &root) return;
  originals_.clear();
  remembered_ = &root;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
    if (SkinLook::IsBodyPart(r->gameObject().name()))
      originals_.push_back({r, r->meshName(), r->mesh(), r->material(), r->transform().localScale(),
                            r->transform().localPosition()});
}

void SkinPresenter::Initialize(const Skin* skin) {
  ItemPresenter<Skin>::Initialize(skin);
  GameObject* root = skinRenderer.Get();
  if (!skin || !root) return;
  if (!skin->Mesh().empty())
    if (auto* own = root->GetComponent<MeshRenderer>()) own->SetMeshName(skin->Mesh());
  // A new state machine restarts the pose, so the one already running stays.
  if (Animator* a = animator.Get(); a && !skin->Avatar().empty())
    if (auto controller = AnimatorController::Load(skin->Avatar());
        controller && controller.get() != a->runtimeController())
      a->SetController(controller);

  const SkinLook& look = skin->Material();
  if (look.shader.empty() && look.parts.empty()) return;  // no material: keep the renderers' own
  RememberOriginals(*root);
  for (const Original& o : originals_) {
    MeshRenderer* r = o.renderer.Get();
    if (!r) continue;
    // Start from the part as it was, so nothing of the previous skin stays.
    if (o.meshName.empty() && o.mesh)
      r->SetMesh(o.mesh);
    else
      r->SetMeshName(o.meshName);
    r->SetMaterial(o.material);
    Vec3 scale = o.scale;
    Vec3 position = o.position;

    const std::string& name = r->gameObject().name();
    const SkinPartColor* part = look.PartOf(name);
    r->SetColor(part ? part->color : look.baseColor);
    r->SetLit(look.shader != "Glow");
    if (part) {
      if (!part->mesh.empty()) r->SetMeshName(part->mesh);
      scale = {scale.x * part->scale.x, scale.y * part->scale.y, scale.z * part->scale.z};
      position = position + part->offset;
    }
    // Only visual children move here, never a body; unchanged poses are left
    // alone so the transform's change count stays quiet.
    Transform& t = r->transform();
    if (r->gameObject().GetComponent<Rigidbody>()) continue;  // a body's pose is physics
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    if (!(t.localPosition() == position)) t.SetLocalPosition(position);
  }
}

void SkinPresenter::InitializeOnCreateFromPlayer() {
  Player& player = ServiceLocator::Locate<Player>();
  Initialize(player.EquippedSkin().Value());
  // The current value comes again at once, then every change until destroyed.
  player.EquippedSkin().Subscribe([this](const Skin* skin) { Initialize(skin); }).AddTo(*this);
}

}  // namespace hf
