#include "game/ui/shop/UIBundleShop.h"

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"
#include "game/player/BundleConfig.h"

namespace hf {

HF_COMPONENT(UIBundleShop);

void UIBundleShop::Describe(TypeBuilder<UIBundleShop>& t) {
  t.Field("itemTemplate", &UIBundleShop::itemTemplate);
}

void UIBundleShop::Awake() {
  UIBundleShopItem* templ = itemTemplate.Get();
  const BundleConfig* config = ResourceLocator::Locate<BundleConfig>();
  if (!templ || !config) return;
  GameObject& original = templ->gameObject();
  for (const Bundle& bundle : config->Items()) {
    if (!(bundle.HasBundle())) continue;
    GameObject* copy = Instantiate(original, original.transform().parent());
    UIBundleShopItem* entry = copy ? copy->GetComponent<UIBundleShopItem>() : nullptr;
    if (!entry) continue;
    copy->SetName(bundle.Name());
    entry->Initialize(&bundle);
    entries_.emplace_back(entry);
  }
  original.SetActive(false);
}

}  // namespace hf
