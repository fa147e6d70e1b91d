// UISubShop<T>: fills the skin or the trail category of the shop. When
// created it copies its entry template once per catalogue item, in
// catalogue order, as the last children of the template's parent, calls
// each copy's Initialize(item), and hides the template. Without a template
// or a catalogue it does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/ItemConfig.h"
#include "game/ui/shop/UISubShopItem.h"

namespace hf {

template <class T>
class UISubShop : public Component {
 public:
  virtual UISubShopItem<T>* ItemTemplate() const = 0;
  virtual const ItemConfig<T>* Config() const = 0;

  /// The entries made, in catalogue order.
  const std::vector<Handle<UISubShopItem<T>>>& Entries() const { return entries_; }

  void Awake() override {
    UISubShopItem<T>* templ = ItemTemplate();
    const ItemConfig<T>* config = Config();
    if (!templ || !config) return;
    GameObject& original = templ->gameObject();
    Transform* parent = original.transform().parent();
    for (const T& item : config->Items()) {
      GameObject* copy = Instantiate(original, parent);
      if (!copy) continue;
      copy->SetName(item.Name());
      // The copy keeps the template's component order, so the first entry
      // component of the copy is the template's.
      auto* entry = copy->template GetComponent<UISubShopItem<T>>();
      if (!entry) continue;
      entry->Initialize(&item);
      entries_.emplace_back(entry);
    }
    original.SetActive(false);
  }

 private:
  std::vector<Handle<UISubShopItem<T>>> entries_;
};

}  // namespace hf
