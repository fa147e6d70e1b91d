#include "game/ui/shop/UICoinShop.h"

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"
#include "game/player/BundleConfig.h"

namespace hf {

HF_COMPONENT(UICoinShop);

void UICoinShop::Describe(TypeBuilder<UICoinShop>& t) {
  t.Field("itemTemplate", &UICoinShop::itemTemplate);
}

void UICoinShop::Awake() {
  UICoinShopItem* templ = itemTemplate.Get();
  const BundleConfig* config = ResourceLocator::Locate<BundleConfig>();
  if (!templ || !config) return;
  GameObject& original = templ->gameObject();
  for (const Bundle& bundle : config->Items()) {
    if (!(!bundle.HasBundle())) continue;
    GameObject* copy = Instantiate(original, original.transform().parent());
    UICoinShopItem* entry = copy ? copy->GetComponent<UICoinShopItem>() : nullptr;
    if (!entry) continue;
    copy->SetName(bundle.Name());
    entry->Initialize(&bundle);
    entries_.emplace_back(entry);
  }
  original.SetActive(false);
}

}  // namespace hf
