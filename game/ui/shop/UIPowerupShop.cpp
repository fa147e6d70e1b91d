/*
 * Builds the powerup entries from one template when the component awakes, and keeps a handle to
 * each in entries_.
 */
#include "game/ui/shop/UIPowerupShop.h"

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"
#include "game/level/Powerup.h"
#include "game/level/PowerupConfig.h"

namespace hf {

HF_COMPONENT(UIPowerupShop);

void UIPowerupShop::Describe(TypeBuilder<UIPowerupShop>& t) {
  t.Field("itemTemplate", &UIPowerupShop::itemTemplate);
}

void UIPowerupShop::Awake() {
  UIPowerupShopItem* templ = itemTemplate.Get();
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  if (!templ || !config) return;
  GameObject& original = templ->gameObject();
  for (const Powerup& powerup : config->Powerups()) {
    GameObject* copy = Instantiate(original, original.transform().parent());
    UIPowerupShopItem* entry = copy ? copy->GetComponent<UIPowerupShopItem>() : nullptr;
    if (!entry) continue;
    copy->SetName(powerup.Name());
    // The entry keeps a pointer to this powerup, so the catalogue has to outlive the entries.
    entry->Initialize(powerup);
    entries_.emplace_back(entry);
  }
  // Hidden after the loop, so that the copies are made before the template is switched off.
  original.SetActive(false);
}

}  // namespace hf
