// FillStoreShop: fills the coin or the bundle category of the shop. It copies
// the entry template once per bundle of BundleConfig that belongs to the
// category (item packs when `packs`, else coin packs and the removal of
// advertisements), in catalogue order, as the last children of the
// template's parent, initialises each copy, adds it to `entries`, and hides
// the template. Without a template or a catalogue it does nothing.
#pragma once

#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ResourceLocator.h"
#include "game/player/BundleConfig.h"

namespace hf {

template <class Item>
void FillStoreShop(Item* templ, bool packs, std::vector<Handle<Item>>& entries) {
  const BundleConfig* config = ResourceLocator::Locate<BundleConfig>();
  if (!templ || !config) return;
  GameObject& original = templ->gameObject();
  for (const Bundle& bundle : config->Items()) {
    if (bundle.HasBundle() != packs) continue;
    GameObject* copy = Instantiate(original, original.transform().parent());
    Item* entry = copy ? copy->template GetComponent<Item>() : nullptr;
    if (!entry) continue;
    copy->SetName(bundle.Name());
    entry->Initialize(&bundle);
    entries.emplace_back(entry);
  }
  original.SetActive(false);
}

}  // namespace hf
