/*
 * Switches the shop between its categories and provides static helpers for the caption, the
 * pop-ups and analytics, which the shop entries call. Initialize copies this instance's handles
 * into static ones, so it has to run before those helpers can reach the shop's widgets. The
 * category changes by a tab click or through the shared CategoryIndex, which a per-frame watch
 * compares with requestedIndex_; both ways end in ShowSelectedCategory. The caption doubles as the
 * record of the selected entry: Select writes a name and TintSelection compares against it.
 */
#include "game/ui/shop/UIShop.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Canvas.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Purchaser.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UIShop, IScreen);

namespace {

constexpr Color kSelectedTab{1, 0, 0, 1};
constexpr Color kTab{1, 1, 1, 1};
// Channels run from 0 to 1, so the byte values are divided by 255: 235 gives about 0.92 and 4
// about 0.016, a yellow.
constexpr Color kSelectedEntry{1, 235 / 255.0f, 4 / 255.0f, 1};

// An empty handle is passed over, and SetActive runs only on a real change.
void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

/// The text widget of a tab button: on the button's object or below it.
ui::Text* TabText(ui::Button* button) {
  if (!button) return nullptr;
  return button->gameObject().GetComponentInChildren<ui::Text>(true);
}

}  // namespace

void UIShop::CategoryData::Describe(TypeBuilder<CategoryData>& t) {
  t.Field("nameTerm", &CategoryData::nameTerm)
      .Field("button", &CategoryData::button)
      .Field("objectGroup", &CategoryData::objectGroup);
}

// A term the locale lacks is shown as it stands.
std::string UIShop::CategoryData::Name() const {
  Localization& locale = Localization::Get();
  return locale.HasTerm(nameTerm) ? locale.Translate(nameTerm) : nameTerm;
}

void UIShop::Describe(TypeBuilder<UIShop>& t) {
  t.Field("categoryNameText", &UIShop::categoryNameText)
      .Field("categoriesData", &UIShop::categoriesData)
      .Field("popupText", &UIShop::popupText)
      .Field("confirmPopup", &UIShop::confirmPopup)
      .Field("powerupPopup", &UIShop::powerupPopup)
      .Field("lockedPopup", &UIShop::lockedPopup)
      .Field("lockedText", &UIShop::lockedText)
      .Field("popupCloseButton", &UIShop::popupCloseButton)
      .Field("lockedCloseButton", &UIShop::lockedCloseButton)
      .Field("shopButton", &UIShop::shopButton)
      .Field("bgShop", &UIShop::bgShop)
      .Field("bgShopInMainMenu", &UIShop::bgShopInMainMenu)
      .Field("removeAdsButton", &UIShop::removeAdsButton);
}

void UIShop::Initialize(UIScreen& context) {
  CategoryNameText = categoryNameText;
  PopupText = popupText;
  ConfirmPopup = confirmPopup;
  PowerupPopup = powerupPopup;
  LockedPopup = lockedPopup;
  LockedText = lockedText;

  ShowSelectedCategory();
  *CurrentCategory = "Powerups";

  // Each click handler keeps its tab's position i, so categoriesData must keep its order after
  // this loop.
  for (size_t i = 0; i < categoriesData.size(); ++i) {
    ui::Button* tab = categoriesData[i].button.Get();
    if (!tab) continue;
    tab->ObserveClick()
        .Subscribe([this, i] {
          categoryIndex = static_cast<int32_t>(i);
          // The shared request follows the tab, so that a later request for
          // the category shown before the click still counts as a change.
          *CategoryIndex = requestedIndex_ = categoryIndex;
          ShowSelectedCategory();
          *CurrentCategory = categoriesData[i].Name();
          if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventWithString("Shop", "Category", *CurrentCategory);
        })
        .AddTo(context);
  }

  // The click handler copies the handle `popup`, while `context` is used by reference only as long
  // as Initialize runs.
  auto hideOnClick = [&context](const Handle<ui::Button>& button, const Handle<GameObject>& popup) {
    if (ui::Button* b = button.Get()) {
      b->ObserveClick().Subscribe([popup] { HidePopup(popup.Get()); }).AddTo(context);
    }
  };
  // The message pop-up has no field of its own: it is the object two levels above popupText, found
  // by the same climb that ShowMessage makes.
  Handle<GameObject> messagePopup;
  if (ui::Text* message = popupText.Get()) {
    Transform* parent = message->gameObject().transform().parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent) messagePopup = Handle<GameObject>(&grandparent->gameObject());
  }
  hideOnClick(popupCloseButton, messagePopup);
  hideOnClick(lockedCloseButton, lockedPopup);

  // Both watches below read once per frame and deliver their first value on
  // the next frame, then changes only.
  Handle<UIScreen> screen(&context);
  // -1 equals neither 0 nor 1, so the first run sets the backgrounds whatever the canvas state.
  // Both values sit behind shared pointers because the handler's own captures are const.
  auto canvasShown = std::make_shared<int>(-1);
  auto requested = std::make_shared<bool>(false);
  Observable<int64_t>::EveryUpdate()
      .Subscribe([this, screen, canvasShown, requested](const int64_t&) {
        UIScreen* s = screen.Get();
        ui::Canvas* canvas = s ? s->Canvas() : nullptr;
        // A missing screen or canvas counts as not shown, which turns bgShop on and the main
        // menu's objects off.
        int now = canvas && canvas->enabled() ? 1 : 0;
        if (now != *canvasShown) {
          *canvasShown = now;
          SetShown(bgShopInMainMenu, now == 1);
          SetShown(removeAdsButton, now == 1);
          SetShown(bgShop, now == 0);
        }
        if (!*requested || *CategoryIndex != requestedIndex_) {
          *requested = true;
          // Storing the index makes a request count once: with requestedIndex_ at 0 and
          // CategoryIndex set to 2, this frame switches to 2 and the next one sees no difference.
          requestedIndex_ = *CategoryIndex;
          categoryIndex = *CategoryIndex;
          ShowSelectedCategory();
          // Only a request for the bundles (the bundle offer's) names them:
          // a shop opened on its first tab keeps "Powerups" for its events.
          if (categoryIndex == kBundleCategory) *CurrentCategory = "Bundles";
        }
      })
      .AddTo(context);

  if (ui::Button* replay = shopButton.Get()) {
    replay->ObserveClick()
        .Subscribe([screen] {
          UIScreen* s = screen.Get();
          if (Animator* animator = s ? s->gameObject().GetComponent<Animator>() : nullptr)
            animator->SetTrigger("In");
        })
        .AddTo(context);
  }

  if (GameObject* removeAds = removeAdsButton.Get()) {
    if (ui::Button* b = removeAds->GetComponent<ui::Button>()) {
      b->ObserveClick()
          .Subscribe([] {
            if (Purchaser* purchaser = Purchaser::Instance())
              purchaser->BuyNonConsumable(Purchaser::removeAds);
          })
          .AddTo(context);
    }
  }
}

// An index outside the list matches nothing: the groups are hidden and the caption keeps its text.
// A category without an object group is passed over, its tab's colour included.
void UIShop::ShowSelectedCategory() {
  for (size_t i = 0; i < categoriesData.size(); ++i) {
    const CategoryData& category = categoriesData[i];
    if (!category.objectGroup) continue;
    bool selected = static_cast<int32_t>(i) == categoryIndex;
    SetShown(category.objectGroup, selected);
    ui::Text* tab = TabText(category.button.Get());
    if (selected) {
      // This replaces the name written by Select, so an entry picked earlier no longer matches the
      // caption and loses its tint.
      if (ui::Text* caption = categoryNameText.Get()) caption->SetText(category.Name());
      if (tab) {
        tab->color = kSelectedTab;
        tab->bold = true;
      }
    } else if (tab) {
      tab->color = kTab;
      tab->bold = false;
    }
  }
}

std::string UIShop::Caption() {
  ui::Text* caption = CategoryNameText.Get();
  return caption ? caption->text : std::string();
}

void UIShop::Select(const std::string& name) {
  ui::Text* caption = CategoryNameText.Get();
  if (caption && caption->text != name) caption->SetText(name);
}

void UIShop::TintSelection(ui::Image* image, const std::string& itemName) {
  if (!image) return;
  ui::Text* caption = CategoryNameText.Get();
  // With no caption, or another name in it, the image goes back to white, so a selection needs no
  // explicit clearing.
  image->color = caption && caption->text == itemName ? kSelectedEntry : Color::White();
}

void UIShop::ShowMessage(const std::string& message) {
  ui::Text* text = PopupText.Get();
  if (!text) return;
  Transform* parent = text->gameObject().transform().parent();
  Transform* grandparent = parent ? parent->parent() : nullptr;
  if (grandparent) grandparent->gameObject().SetActive(true);
  text->SetText(message);
}

void UIShop::ShowPopup(GameObject* popup) {
  if (!popup) return;
  // An earlier HidePopup may have left the object inactive, so it is activated before the trigger
  // is set.
  popup->SetActive(true);
  Animator* animator = popup->GetComponent<Animator>();
  if (animator && animator->runtimeController()) animator->SetTrigger("In");
}

// A pop-up that is inactive in the hierarchy is switched off directly instead of being asked to
// play "Out", as is one without a state machine.
void UIShop::HidePopup(GameObject* popup) {
  if (!popup) return;
  Animator* animator = popup->GetComponent<Animator>();
  // An animated pop-up hides itself at the end of its "Out" move.
  if (animator && animator->runtimeController() && popup->activeInHierarchy())
    animator->SetTrigger("Out");
  else
    popup->SetActive(false);
}

// The category becomes part of the second argument and the item is the value: straight after
// Initialize, a purchase is logged under "Item - Powerups".
void UIShop::LogItem(const std::string& item) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->LogEventWithString("Shop", "Item - " + *CurrentCategory, item);
}

}  // namespace hf
