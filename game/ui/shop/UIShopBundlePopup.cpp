/*
 * Fills and shows the shop's bundle pop-ups through one shared routine, SetImages, which sets a
 * pop-up's icon slots and details text and then shows it. Received item packs become closures in a
 * queue, and ShowPopup runs at most one per call, so a caller uses ShowItemsReceived first and
 * ShowPopup after it; coin packs skip the queue. Awake must come before the rest, since it
 * registers the shared instance, wires the buttons and sizes the wasActive_ flags that Update
 * indexes.
 */
#include "game/ui/shop/UIShopBundlePopup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/PerRun.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Bundle.h"
#include "game/player/BundleConfig.h"
#include "game/player/Player.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"
#include "game/ui/shop/UIShop.h"

namespace hf {

HF_COMPONENT(UIShopBundlePopup);

void UIShopBundlePopup::Popup::Describe(TypeBuilder<Popup>& t) {
  t.Field("popup", &Popup::popup)
      .Field("detailsText", &Popup::detailsText)
      .Field("confirmButton", &Popup::confirmButton)
      .Field("cancelButton", &Popup::cancelButton)
      .Field("images", &Popup::images);
}

void UIShopBundlePopup::Describe(TypeBuilder<UIShopBundlePopup>& t) {
  t.Field("CoinsReceivedPopup", &UIShopBundlePopup::CoinsReceivedPopup)
      .Field("ItemReceivedPopup", &UIShopBundlePopup::ItemReceivedPopup)
      .Field("ConfirmPopup", &UIShopBundlePopup::ConfirmPopup);
}

namespace {

// Gives one entry per id, in order, with an empty string for an id the catalogue lacks, so
// position i still belongs to id i and SetImages hides just that slot.
template <class Config>
std::vector<std::string> Icons(const std::vector<int32_t>& ids) {
  std::vector<std::string> icons;
  const Config* config = ResourceLocator::Locate<Config>();
  for (int32_t id : ids) {
    const auto* item = config ? config->GetItem(id) : nullptr;
    icons.push_back(item ? item->Icon() : std::string());
  }
  return icons;
}

void PlayButtonSound() {
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
}

}  // namespace

std::deque<std::function<void()>>& UIShopBundlePopup::Queue() {
  static PerRun<std::deque<std::function<void()>>> queue;
  return *queue;
}

void UIShopBundlePopup::Popup::HideImages() const {
  for (const Handle<ui::Image>& slot : images)
    if (ui::Image* image = slot.Get()) image->gameObject().SetActive(false);
}

// Slot i takes sprite i: with three slots and two sprites the third slot is hidden, and sprites
// beyond the last slot are dropped.
void UIShopBundlePopup::Popup::SetImages(const std::string& details,
                                         const std::vector<std::string>& sprites) const {
  HideImages();
  for (size_t i = 0; i < images.size(); ++i) {
    ui::Image* image = images[i].Get();
    if (!image) continue;
    bool shown = i < sprites.size() && !sprites[i].empty();
    if (shown) image->sprite = sprites[i];
    image->gameObject().SetActive(shown);
  }
  if (ui::Text* text = detailsText.Get()) {
    Transform* parent = text->gameObject().transform().parent();
    GameObject* box = parent ? &parent->gameObject() : nullptr;
    // Empty details hide the whole box, the text's parent. "500" keeps the background and child 1
    // with right-aligned text, while kAdsRemoved hides both and centres the translated term, or
    // the marker itself when the term is missing.
    if (details.empty()) {
      if (box) box->SetActive(false);
    } else {
      bool adsRemoved = details == kAdsRemoved;
      if (box) {
        box->SetActive(true);
        if (ui::Image* background = box->GetComponent<ui::Image>())
          background->SetEnabled(!adsRemoved);
        if (parent->childCount() > 1) parent->GetChild(1)->gameObject().SetActive(!adsRemoved);
      }
      text->align = adsRemoved ? HAlign::Center : HAlign::Right;
      Localization& locale = Localization::Get();
      text->SetText(adsRemoved && locale.HasTerm("Shop/AdsRemoved")
                        ? locale.Translate("Shop/AdsRemoved")
                        : details);
    }
  }
  UIShop::ShowPopup(popup.Get());
}

// Meant to run once per pop-up, as another call would subscribe its buttons again. The click
// handlers hold a handle, so the object is looked up at click time; a null `confirm` leaves a
// button that only closes the pop-up.
void UIShopBundlePopup::Wire(Popup& p, std::function<void()> confirm) {
  p.HideImages();
  if (ui::Button* b = p.confirmButton.Get()) {
    Handle<GameObject> object = p.popup;
    b->ObserveClick()
        .Subscribe([object, confirm] {
          // Put away first, so that the next queued display finds no pop-up up.
          UIShop::HidePopup(object.Get());
          if (confirm) confirm();
        })
        .AddTo(*this);
  }
  if (ui::Button* b = p.cancelButton.Get()) {
    Handle<GameObject> object = p.popup;
    b->ObserveClick()
        .Subscribe([object] {
          UIShop::HidePopup(object.Get());
          MessageBroker::Default().Publish(Event::Done{false});
        })
        .AddTo(*this);
  }
}

void UIShopBundlePopup::Awake() {
  instance_ = Handle<UIShopBundlePopup>(this);
  Wire(CoinsReceivedPopup, nullptr);
  Wire(ItemReceivedPopup, [this] { ShowPopup(); });
  Wire(ConfirmPopup, [] { MessageBroker::Default().Publish(Event::Done{true}); });
  for (Popup* p : {&CoinsReceivedPopup, &ItemReceivedPopup, &ConfirmPopup})
    if (GameObject* o = p->popup.Get()) o->SetActive(false);
  wasActive_.assign(3, false);
}

void UIShopBundlePopup::Update() {
  // A pop-up that went away by any path shows no stale icons next time.
  Popup* popups[] = {&CoinsReceivedPopup, &ItemReceivedPopup, &ConfirmPopup};
  for (size_t i = 0; i < 3; ++i) {
    GameObject* o = popups[i]->popup.Get();
    bool active = o && o->activeInHierarchy();
    // Acts only on the frame where the pop-up turns from active to inactive; activeInHierarchy
    // also catches a parent being hidden.
    if (wasActive_[i] && !active) popups[i]->HideImages();
    wasActive_[i] = active;
  }
}

void UIShopBundlePopup::ShowConfirmPopup(const Bundle& bundle) {
  std::string coins = std::to_string(bundle.Coins());
  if (bundle.HasSkin()) ConfirmPopup.SetImages(coins, Icons<SkinConfig>(bundle.SkinIDs()));
  if (bundle.HasTrail()) ConfirmPopup.SetImages(coins, Icons<TrailConfig>(bundle.TrailIDs()));
  PlayButtonSound();
}

// Item packs are only queued here and appear when ShowPopup runs, while other bundles open their
// pop-up at once.
void UIShopBundlePopup::ShowItemsReceived(const Bundle& bundle) {
  Player& player = ServiceLocator::Locate<Player>();
  std::string coins = std::to_string(bundle.Coins());
  Handle<UIShopBundlePopup> self(this);
  if (bundle.HasSkin()) {
    std::vector<std::string> icons = Icons<SkinConfig>(bundle.SkinIDs());
    // The closure copies the coins text and the icons, so it needs no bundle later, and it goes
    // through a handle because the shared queue can outlast this instance.
    Queue().push_back([self, coins, icons] {
      if (UIShopBundlePopup* p = self.Get()) p->ItemReceivedPopup.SetImages(coins, icons);
    });
    if (!bundle.SkinIDs().empty()) {
      // The worn ID is read before the pack's ID is written; read afterwards, it would leave the
      // player in the new skin.
      int32_t worn = player.EquippedSkinID().Value();
      player.EquippedSkinID().SetValue(bundle.SkinIDs().front());
      player.EquippedSkinID().SetValue(worn);
    }
  }
  if (bundle.HasTrail()) {
    std::vector<std::string> icons = Icons<TrailConfig>(bundle.TrailIDs());
    Queue().push_back([self, coins, icons] {
      if (UIShopBundlePopup* p = self.Get()) p->ItemReceivedPopup.SetImages(coins, icons);
    });
    if (!bundle.TrailIDs().empty()) {
      int32_t worn = player.EquippedTrailID().Value();
      player.EquippedTrailID().SetValue(bundle.TrailIDs().front());
      player.EquippedTrailID().SetValue(worn);
    }
  }
  if (!bundle.HasBundle()) {
    // A pack of 500 coins shows "500" in the coins pop-up; ID 9 without coins sends the marker and
    // its own icon to the items pop-up instead.
    if (bundle.Coins() <= 0 && bundle.ID() == 9)
      ItemReceivedPopup.SetImages(kAdsRemoved, {bundle.Icon()});
    else
      CoinsReceivedPopup.SetImages(coins, {});
  }
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playBuySFX();
  UIShop::LogItem(bundle.Name());
}

void UIShopBundlePopup::ShowPopup() {
  GameObject* itemPopup = ItemReceivedPopup.popup.Get();
  if (itemPopup && itemPopup->activeInHierarchy()) return;
  if (Queue().empty()) {
    if (itemPopup) itemPopup->SetActive(false);
    return;
  }
  // Taken off the queue before it runs, so a display that calls back into ShowPopup can't run
  // twice.
  std::function<void()> next = std::move(Queue().front());
  Queue().pop_front();
  next();
}

// Does nothing for an unknown ID, without a catalogue or without a live instance, so no sound
// plays and nothing is logged either.
void UIShopBundlePopup::ShowItemsReceivedFor(int32_t bundleID) {
  UIShopBundlePopup* popups = TryGet();
  const BundleConfig* config = ResourceLocator::Locate<BundleConfig>();
  const Bundle* bundle = config ? config->GetItem(bundleID) : nullptr;
  if (popups && bundle) popups->ShowItemsReceived(*bundle);
}

void UIShopBundlePopup::ShowNextPopup() {
  if (UIShopBundlePopup* popups = TryGet()) popups->ShowPopup();
}

}  // namespace hf
