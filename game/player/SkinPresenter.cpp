#include "game/player/SkinPresenter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/player/SkinConfig.h"

namespace hf {

HF_COMPONENT(SkinPresenter);

void SkinPresenter::Describe(TypeBuilder<SkinPresenter>& t) {
  t.Base<ItemPresenter<Skin>>().Field("skinRenderer", &SkinPresenter::skinRenderer);
}

std::vector<std::pair<std::string, int32_t>> SkinPresenter::ItemIds() const {
  return IdsOf(ResourceLocator::Locate<SkinConfig>());
}

void SkinPresenter::Initialize(int32_t itemID) {
  const SkinConfig* config = ResourceLocator::Locate<SkinConfig>();
  Initialize(config ? config->GetItem(itemID) : nullptr);
}

void SkinPresenter::Initialize(const Skin* skin) {
  ItemPresenter<Skin>::Initialize(skin);
  GameObject* root = skinRenderer.Get();
  if (!skin || !root) return;
  if (!skin->Mesh().empty())
    if (auto* own = root->GetComponent<MeshRenderer>()) own->SetMeshName(skin->Mesh());
  const SkinLook& look = skin->Material();
  if (look.shader.empty() && look.parts.empty()) return;  // no material: keep the renderers' own
  for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
    renderer->SetColor(look.ColorOf(renderer->gameObject().name()));
    renderer->SetLit(look.shader != "Glow");
  }
}

void SkinPresenter::InitializeOnCreateFromPlayer() {
  Player& player = ServiceLocator::Locate<Player>();
  Initialize(player.EquippedSkin().Value());
  // The current value comes again at once, then every change until destroyed.
  player.EquippedSkin().Subscribe([this](const Skin* skin) { Initialize(skin); }).AddTo(*this);
}

}  // namespace hf
