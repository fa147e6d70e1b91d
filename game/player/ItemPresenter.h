// ItemPresenter<T>: base of the scene components that show one catalogue item
// (T is Skin or Trail). What to show when the component is created (Awake):
//   Manual             nothing; the owner calls Initialize (shop entries)
//   OnCreateFromEditor the item with ID initWithID
//   OnCreateFromPlayer the player's equipped item (the ragdoll in a level)
// Initialize(item) with null (an ID that names no item) shows nothing new and
// never fails. Derived kinds add what the item looks like on a character.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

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

  /// Localisation term shown as the price of a free item.
  std::string freeTerm = "Common/Free";
  InitializeMode initializeMode = InitializeMode::Manual;
  int32_t initWithID = 0;

  /// The catalogue as (name, ID) pairs, for the editing tools' pick list.
  virtual std::vector<std::pair<std::string, int32_t>> ItemIds() const = 0;
  /// Looks the item up in its catalogue and shows it (null when there is none).
  virtual void Initialize(int32_t itemID) = 0;
  /// Shows the item.
  virtual void Initialize(const T* item) { shown_ = item; }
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
    t.Field("freeTerm", &ItemPresenter<T>::freeTerm)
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
