// ItemPresenter<T>: base of the scene components that show one catalogue item
// (T is Skin or Trail): its name, description, price and icon in the widgets
// that are set, and, in derived kinds, the item on a character.
// What to show when the component is created (Awake):
//   Manual             nothing; the owner calls Initialize (shop entries)
//   OnCreateFromEditor the item with ID initWithID
//   OnCreateFromPlayer the player's equipped item (the ragdoll in a level)
// Initialize(item) with null (an ID that names no item) leaves the widgets as
// they are and never fails. A price of 0 shows the translation of freeTerm,
// any other price its digits; the price text's layout is rebuilt at once so
// the widgets around it fit the new text in the same frame.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ItemWidgets.h"

namespace hf {

enum class ItemPresenterInitializeMode : int32_t {
  Manual = 0,
  OnCreateFromEditor = 1,
  OnCreateFromPlayer = 2,
};

template <class T>
class ItemPresenter : public Component {
 public:
  using InitializeMode = ItemPresenterInitializeMode;

  Handle<ui::Text> nameText;
  Handle<ui::Text> descriptionText;
  Handle<ui::Text> priceText;
  /// Localisation term shown as the price of a free item.
  std::string freeTerm = "Common/Free";
  Handle<ui::Image> iconImage;
  InitializeMode initializeMode = InitializeMode::Manual;
  int32_t initWithID = 0;

  /// The catalogue as (name, ID) pairs, for the editing tools' pick list.
  virtual std::vector<std::pair<std::string, int32_t>> ItemIds() const = 0;
  /// Looks the item up in its catalogue and shows it (null when there is none).
  virtual void Initialize(int32_t itemID) = 0;
  /// Shows the item.
  virtual void Initialize(const T* item) {
    shown_ = item;
    if (item)
      ItemWidgets::Show(*item, nameText.Get(), descriptionText.Get(), priceText.Get(), freeTerm,
                        iconImage.Get());
  }
  /// Shows the player's equipped item.
  virtual void InitializeOnCreateFromPlayer() = 0;

  /// The item last shown, or null.
  const T* Shown() const { return shown_; }

  void Awake() override {
    switch (initializeMode) {
      case InitializeMode::OnCreateFromPlayer:
        InitializeOnCreateFromPlayer();
        break;
      case InitializeMode::OnCreateFromEditor:
        Initialize(initWithID);
        break;
      case InitializeMode::Manual:
        break;
    }
  }

  static void Describe(TypeBuilder<ItemPresenter<T>>& t) {
    t.Field("nameText", &ItemPresenter<T>::nameText)
        .Field("descriptionText", &ItemPresenter<T>::descriptionText)
        .Field("priceText", &ItemPresenter<T>::priceText)
        .Field("freeTerm", &ItemPresenter<T>::freeTerm)
        .Field("iconImage", &ItemPresenter<T>::iconImage)
        .Field("initializeMode", &ItemPresenter<T>::initializeMode)
        .Field("initWithID", &ItemPresenter<T>::initWithID);
  }

 protected:
  template <class Config>
  static std::vector<std::pair<std::string, int32_t>> IdsOf(const Config* config) {
    std::vector<std::pair<std::string, int32_t>> ids;
    if (config)
      for (const auto& item : config->Items()) ids.emplace_back(item.Name(), item.ID());
    return ids;
  }

 private:
  const T* shown_ = nullptr;
};

}  // namespace hf
