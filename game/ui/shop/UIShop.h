// UIShop: the controller of the shop screen ("UIShop"). The shop is split
// into categories (the tab order of categoriesData is the category index:
// powerups, skins, trails, coins, bundles in the shipped layout); the shop
// shows one category's entry group at a time, with its tab in red bold.
//
// It owns the widgets every sub-shop shares and publishes them as shared
// values when it is set up: the caption (which is also the shop's selection:
// an entry clicked writes its item name there, and the skin, trail and
// powerup entries tint themselves yellow while it matches theirs), the
// message pop-up (the grandparent of PopupText), the yes/no confirmation,
// the powerup quantity pop-up and the locked-item pop-up.
//
// Another screen selects a category by setting CategoryIndex before opening
// the shop (the bundle offer asks for 3); the shop reads it once per frame.
// While the screen's canvas is enabled the in-menu background and the
// remove-advertisements button show, otherwise the plain background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IScreen.h"
#include "game/core/PerRun.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIShop : public IScreen {
 public:
  struct CategoryData {
    std::string nameTerm;
    Handle<ui::Button> button;
    Handle<GameObject> objectGroup;
    /// The category's name in the current language.
    std::string Name() const;
    static void Describe(TypeBuilder<CategoryData>& t);
  };

  static constexpr const char* kScreenName = "UIShop";
  static constexpr int32_t kBundleCategory = 3;

  Handle<ui::Text> categoryNameText;
  std::vector<CategoryData> categoriesData;
  Handle<ui::Text> popupText;
  Handle<GameObject> confirmPopup;
  Handle<GameObject> powerupPopup;
  Handle<GameObject> lockedPopup;
  /// The locked pop-up's message (how the item is won).
  Handle<ui::Text> lockedText;
  /// Buttons that put the message and the locked pop-ups away.
  Handle<ui::Button> popupCloseButton;
  Handle<ui::Button> lockedCloseButton;
  Handle<ui::Button> shopButton;
  Handle<GameObject> bgShop;
  Handle<GameObject> bgShopInMainMenu;
  Handle<GameObject> removeAdsButton;

  int32_t categoryIndex = 0;

  // Shared values, set by the last shop set up (the handles go absent with
  // their objects; the rest lives for the engine run).
  static inline Handle<ui::Text> CategoryNameText;
  static inline Handle<ui::Text> PopupText;
  static inline Handle<GameObject> ConfirmPopup;
  static inline Handle<GameObject> PowerupPopup;
  static inline Handle<GameObject> LockedPopup;
  static inline Handle<ui::Text> LockedText;
  /// The category the shop shows when it next reads it (3: the bundles).
  static inline PerRun<int32_t> CategoryIndex{0};
  /// The category label of the shop's analytics events ("Item - {0}").
  static inline PerRun<std::string> CurrentCategory;

  void Initialize(UIScreen& context) override;
  void ShowSelectedCategory();

  // Helpers for the entries and pop-ups.
  /// The caption's text, or empty without a shop.
  static std::string Caption();
  /// Writes `name` into the caption when it differs.
  static void Select(const std::string& name);
  /// Yellow while the caption reads `itemName`, white otherwise.
  static void TintSelection(ui::Image* image, const std::string& itemName);
  /// Shows the message pop-up with `message`.
  static void ShowMessage(const std::string& message);
  /// Shows a pop-up object and fires its "In" trigger when it has an animator.
  static void ShowPopup(GameObject* popup);
  /// Fires "Out" on an animated pop-up; hides a plain one at once.
  static void HidePopup(GameObject* popup);
  /// Logs "Shop" with "Item - <CurrentCategory>" set to `item`.
  static void LogItem(const std::string& item);

  static void Describe(TypeBuilder<UIShop>& t);

 private:
  int32_t requestedIndex_ = 0;  // the last *CategoryIndex this shop acted on
};

}  // namespace hf
