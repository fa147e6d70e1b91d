// The shop on its shipped screen: categories and the caption, skins and
// trails bought with coins, refused, equipped and kept over a restart, the
// powerup shop with its level rule, quantities and the tutorial's events,
// and the coin and bundle shops through the sandbox store, with each
// transaction granted exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/PowerupType.h"
#include "game/core/ResourceLocator.h"
#include "game/player/Skin.h"
#include "game/player/SkinConfig.h"
#include "game/player/SkinPresenter.h"
#include "game/player/Trail.h"
#include "game/player/TrailPresenter.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UISuccess.h"
#include "game/ui/shop/UIBundleOffer.h"
#include "game/ui/shop/UIPowerupShopItem.h"
#include "game/ui/shop/UIShopPopup.h"
#include "game/ui/shop/UISkinShopItem.h"
#include "game/ui/shop/UITrailShopItem.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/game/support/EventCounter.h"

namespace hf::test {
namespace {

constexpr Color kSelected{1, 235 / 255.0f, 4 / 255.0f, 1};

// ---------------------------------------------------------------- categories

TEST_F(ShopTest, TabsShowOneCategoryAndTheCaptionNamesIt) {
  OpenShop();
  const char* groups[] = {"Powerups", "Skins", "Trails", "Coins", "Bundles"};
  auto shownGroups = [&] {
    std::vector<bool> shown;
    for (const char* g : groups) shown.push_back(Shown(std::string(kPanel) + "/" + g));
    return shown;
  };
  EXPECT_EQ(shownGroups(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(TextOf(std::string(kPanel) + "/Caption"), "POWERUPS");

  Press(std::string(kPanel) + "/Trails Tab");
  Press(std::string(kPanel) + "/Trails Tab");  // again: the same state, logged again
  EXPECT_EQ(shownGroups(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(TextOf(std::string(kPanel) + "/Caption"), "TRAILS");
  ui::Text* tab = Get<ui::Text>(std::string(kPanel) + "/Trails Tab/Label");
  ui::Text* other = Get<ui::Text>(std::string(kPanel) + "/Skins Tab/Label");
  ASSERT_TRUE(tab && other);
  EXPECT_TRUE(tab->color == (Color{1, 0, 0, 1}) && tab->bold);
  EXPECT_TRUE(other->color == Color::White() && !other->bold);
  EXPECT_EQ(Logged("Shop|Category|TRAILS"), 2);

  // Another screen asks for the bundles (the bundle offer does): shown a frame later,
  // also when the request names the category shown before the tab was clicked.
  *UIShop::CategoryIndex = UIShop::kBundleCategory;
  Run().RunFrames(1);
  EXPECT_EQ(shownGroups(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(*UIShop::CurrentCategory, "Bundles");

  // Closed: the plain background instead of the in-menu one and the remove-ads button.
  Manager().Close("UIShop");
  Run().RunFrames(1);
  EXPECT_TRUE(Shown("UIShop/Background"));
  EXPECT_FALSE(Shown("UIShop/Menu Background"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Remove Ads Button"));
}

// ---------------------------------------------------------------- skins and trails

struct ItemCase {
  const char* tab;
  const char* label;  // the tab's text, the category of the analytics event
  const char* item;   // a sold item
  int32_t price;
  const char* worn;  // the item a new player wears
  bool skin;
};
const ItemCase kItemCases[] = {
    {"Skins", "SKINS", "Tomato", 150, "Classic", true},
    {"Trails", "TRAILS", "Rainbow", 300, "Streak", false},
};

UISubShopItemState EntryState(GameObject* entry, bool skin) {
  if (!entry) return UISubShopItemState::NotOwned;
  if (skin) return entry->GetComponent<UISkinShopItem>()->currentState.Value();
  return entry->GetComponent<UITrailShopItem>()->currentState.Value();
}

TEST_F(ShopTest, SkinsAndTrailsAreRefusedBoughtWornAndKept) {
  for (const ItemCase& c : kItemCases) {
    SCOPED_TRACE(c.item);
    OpenShop();
    Press(std::string(kPanel) + "/" + c.tab + " Tab");
    std::string item = Entry(c.tab, c.item), worn = Entry(c.tab, c.worn);
    auto state = [&](const std::string& path) { return EntryState(Find(path), c.skin); };
    auto equipped = [&] {
      return c.skin ? ThePlayer().EquippedSkinID().Value() : ThePlayer().EquippedTrailID().Value();
    };
    int32_t wornID = equipped();
    EXPECT_EQ(state(item), UISubShopItemState::NotOwned);
    EXPECT_EQ(state(worn), UISubShopItemState::Equipped);
    EXPECT_TRUE(Shown(item + "/Price") && !Shown(item + "/Owned"));

    // Short of coins: the message with what is missing, nothing changes.
    ThePlayer().Coins().SetValue(c.price - 50);
    Press(item);
    EXPECT_TRUE(Shown("UIShop/Message Popup"));
    EXPECT_EQ(TextOf("UIShop/Message Popup/Box/Message"), "You need 50 more coins!");
    EXPECT_FALSE(Shown("UIShop/Confirm Popup"));
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Caption"), c.item);
    Press("UIShop/Message Popup/Box/OK Button");
    EXPECT_FALSE(Shown("UIShop/Message Popup"));

    // Enough, but the answer is no: nothing bought, and the entry stops waiting.
    ThePlayer().Coins().SetValue(c.price);
    Press(item);
    ASSERT_TRUE(Shown("UIShop/Confirm Popup"));
    Press("UIShop/Confirm Popup/Box/No Button");
    EXPECT_FALSE(Shown("UIShop/Confirm Popup"));
    Publish(UIShopPopup::Event::Done{true});  // someone else's yes
    EXPECT_EQ(ThePlayer().Coins().Value(), c.price);
    EXPECT_EQ(state(item), UISubShopItemState::NotOwned);

    // Yes: every coin spent, owned and worn at once; the one worn before is owned.
    Press(item);
    Press("UIShop/Confirm Popup/Box/Yes Button");
    EXPECT_EQ(ThePlayer().Coins().Value(), 0);
    EXPECT_EQ(state(item), UISubShopItemState::Equipped);
    EXPECT_EQ(state(worn), UISubShopItemState::Owned);
    EXPECT_NE(equipped(), wornID);
    EXPECT_EQ(Logged(std::string("Shop|Item - ") + c.label + "|" + c.item), 1);
    // The selection tint follows the caption.
    ui::Image* frame = Get<ui::Image>(item);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->color == kSelected);
    EXPECT_TRUE(Get<ui::Image>(worn)->color == Color::White());

    // Switching back to an owned item wears it; the choice survives a restart.
    Press(worn);
    EXPECT_EQ(equipped(), wornID);
    Press(item);
    int32_t boughtID = equipped();
    Restart();
    EXPECT_EQ(c.skin ? ThePlayer().EquippedSkinID().Value() : ThePlayer().EquippedTrailID().Value(),
              boughtID);
    EXPECT_EQ(ThePlayer().Coins().Value(), 0);
    // The ragdoll of the next level wears it.
    GameObject* ragdoll = InstantiateTemplate("Ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    const IItem* onRagdoll =
        c.skin ? static_cast<const IItem*>(ragdoll->GetComponent<SkinPresenter>()->Shown())
               : ragdoll->GetComponent<TrailPresenter>()->Shown();
    ASSERT_NE(onRagdoll, nullptr);
    EXPECT_EQ(onRagdoll->Name(), c.item);
  }
}

TEST_F(ShopTest, ACoinPurchaseNeverTakesTheBalanceBelowZero) {
  OpenShop();
  Press(std::string(kPanel) + "/Skins Tab");
  ThePlayer().Coins().SetValue(150);
  Press(Entry("Skins", "Tomato"));
  ThePlayer().Coins().SetValue(100);  // spent elsewhere while the pop-up was open
  Press("UIShop/Confirm Popup/Box/Yes Button");
  EXPECT_EQ(ThePlayer().Coins().Value(), 100);
  EXPECT_FALSE(ThePlayer().IsSkinOwned(1));
}

TEST_F(ShopTest, ALockedItemSaysHowItIsWonAndTurnsOwnedWhenWon) {
  OpenShop();
  Press(std::string(kPanel) + "/Skins Tab");
  std::string neon = Entry("Skins", "Neon");
  ThePlayer().Coins().SetValue(5000);
  EXPECT_EQ(EntryState(Find(neon), true), UISubShopItemState::Locked);
  EXPECT_TRUE(Shown(neon + "/Locked"));
  Press(neon);
  EXPECT_TRUE(Shown("UIShop/Locked Popup"));
  EXPECT_EQ(TextOf("UIShop/Locked Popup/Box/Message"),
            "You can unlock the item by having 5 points on Endless");
  EXPECT_FALSE(Shown("UIShop/Confirm Popup")) << "a won item is never sold";
  EXPECT_EQ(ThePlayer().Coins().Value(), 5000);

  // Won while the shop exists (the endless reward): owned. Trails are not
  // refreshed by a skin reward.
  UITrailShopItem* trail = Get<UITrailShopItem>(Entry("Trails", "Rainbow"));
  ASSERT_NE(trail, nullptr);
  trail->currentState.SetValue(UISubShopItemState::Locked);  // marks it untouched
  ThePlayer().GiveSkin(11);
  Publish(UISuccess::Event::SkinRewarded{ResourceLocator::Locate<SkinConfig>()->GetItem(11)});
  Run().RunFrames(1);
  EXPECT_EQ(EntryState(Find(neon), true), UISubShopItemState::Owned);
  EXPECT_TRUE(Shown(neon + "/Owned") && !Shown(neon + "/Locked"));
  EXPECT_EQ(trail->currentState.Value(), UISubShopItemState::Locked);
}

// ---------------------------------------------------------------- powerups

TEST_F(ShopTest, PowerupsNeedTheirLevelAndTheCoinsForEachUnit) {
  OpenShop();
  // The shop's first-visit tutorial offers the first powerup alone for 0: declined here.
  Press("Tutorial Shop/Canvas/Card/Box/Button");
  Run().RunFrames(2);
  ASSERT_TRUE(ThePlayer().IsTutorialSeen(1));
  std::string portal = Entry("Powerups", "Portal");
  ThePlayer().Coins().SetValue(1000);
  for (int level = 0; level < 9; ++level) ThePlayer().CompleteChallenge(level, 1);
  Press(portal);
  EXPECT_TRUE(Shown("UIShop/Message Popup"));
  EXPECT_EQ(TextOf("UIShop/Message Popup/Box/Message"), "Unlock level 10 first!");
  EXPECT_FALSE(Shown("UIShop/Powerup Popup"));
  Press("UIShop/Message Popup/Box/OK Button");

  ThePlayer().CompleteChallenge(9, 1);  // the tenth level
  Press(portal);
  EXPECT_TRUE(Shown("UIShop/Powerup Popup"));
  Press("UIShop/Powerup Popup/Box/Cancel Button");
  EXPECT_FALSE(Shown("UIShop/Powerup Popup"));
  Publish(UIShopPopup::Event::Done{true});  // a later yes is not for the cancelled entry
  EXPECT_EQ(ThePlayer().GetOwnedCount(PowerupType::Portal), 0);

  // 250 coins at 100 a unit: the quantity goes to 2 and no further, and down to 1 at least.
  ThePlayer().Coins().SetValue(250);
  EventCounter<UIPowerupShopItem::Event::Purchased> purchased;
  Press(Entry("Powerups", "Preview"));
  const std::string box = "UIShop/Powerup Popup/Box/";
  Press(box + "Remove Button");
  EXPECT_EQ(TextOf(box + "Count"), "1");
  Press(box + "Add Button");
  Press(box + "Add Button");
  EXPECT_EQ(TextOf(box + "Count"), "2");
  Press(box + "OK Button");
  ASSERT_TRUE(Shown("UIShop/Confirm Popup"));
  Press("UIShop/Confirm Popup/Box/Yes Button");
  EXPECT_EQ(ThePlayer().Coins().Value(), 50);
  EXPECT_EQ(ThePlayer().GetOwnedCount(PowerupType::Trajectory), 2);
  EXPECT_EQ(purchased.seen.size(), 2u);
  EXPECT_EQ(TextOf(Entry("Powerups", "Preview") + "/Count/Amount"), "2");
  EXPECT_EQ(Logged("Shop|Item - Powerups|Preview"), 2);

  // A quantity left from a cheaper powerup never outgrows the coins at a dearer one.
  ThePlayer().Coins().SetValue(300);
  Press(Entry("Powerups", "Preview"));
  Press(box + "Add Button");
  Press(box + "Add Button");
  Press(box + "Cancel Button");
  Press(portal);
  EXPECT_EQ(TextOf(box + "Count"), "1");
}

TEST_F(ShopTest, EveryPowerupTypeCanBeBought) {
  OpenShop();
  for (int level = 0; level < 10; ++level) ThePlayer().CompleteChallenge(level, 1);
  struct Case {
    const char* entry;
    PowerupType type;
  } cases[] = {{"Preview", PowerupType::Trajectory},
               {"Freeze", PowerupType::FreezeTime},
               {"Portal", PowerupType::Portal},
               {"Slam", PowerupType::DownwardSlam}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ThePlayer().Coins().SetValue(200);
    Press(Entry("Powerups", c.entry));
    Press("UIShop/Powerup Popup/Box/OK Button");
    Press("UIShop/Confirm Popup/Box/Yes Button");
    EXPECT_EQ(ThePlayer().GetOwnedCount(c.type), 1);
  }
}

TEST_F(ShopTest, TheTutorialSetsPricesHighlightsAndLocksEntries) {
  OpenShop();
  const std::string preview = Entry("Powerups", "Preview");
  UIPowerupShopItem* entry = Get<UIPowerupShopItem>(preview);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->highlightAnimation, "ShopHighlight");

  Publish(UIPowerupShopItem::Event::SetPriceOverride{0, 0});
  EXPECT_EQ(TextOf(preview + "/Price/Amount"), "Free");
  Animator* highlight = Find(preview)->GetComponent<Animator>();
  ASSERT_NE(highlight, nullptr);
  EXPECT_TRUE(highlight->enabled() && highlight->GetBool("Is Highlighted"));

  // Free: bought without a coin.
  EventCounter<UIPowerupShopItem::Event::Purchased> purchased;
  Press(preview);
  Press("UIShop/Powerup Popup/Box/OK Button");
  Press("UIShop/Confirm Popup/Box/Yes Button");
  EXPECT_EQ(purchased.seen.size(), 1u);
  EXPECT_EQ(ThePlayer().Coins().Value(), 0);

  Publish(UIPowerupShopItem::Event::UnsetPriceOverride{0});
  EXPECT_EQ(TextOf(preview + "/Price/Amount"), "100");
  EXPECT_FALSE(highlight->GetBool("Is Highlighted"));
  Run().RunSeconds(0.5);
  EXPECT_TRUE(highlight->enabled()) << "the highlight fades for a second";
  Run().RunSeconds(0.7);
  EXPECT_FALSE(highlight->enabled());

  // Only the Portal's entry (ID 2) can be clicked, then all again.
  auto clickable = [&] {
    std::vector<bool> v;
    for (const char* n : {"Preview", "Freeze", "Portal", "Slam"})
      v.push_back(Get<ui::Button>(Entry("Powerups", n))->IsInteractable());
    return v;
  };
  Publish(UIPowerupShopItem::Event::DisableIfNotMatch{2});
  EXPECT_EQ(clickable(), (std::vector<bool>{false, false, true, false}));
  Publish(UIPowerupShopItem::Event::EnableAll{});
  EXPECT_EQ(clickable(), (std::vector<bool>{true, true, true, true}));

  // Once tutorial 1 is seen, a price override no longer highlights.
  ThePlayer().SetTutorialSeen(1);
  Publish(UIPowerupShopItem::Event::SetPriceOverride{1, 40});
  EXPECT_EQ(TextOf(Entry("Powerups", "Freeze") + "/Price/Amount"), "40");
  EXPECT_EQ(Find(Entry("Powerups", "Freeze"))->GetComponent<Animator>(), nullptr);
}

// ---------------------------------------------------------------- coins and bundles

TEST_F(ShopTest, PricesComeFromTheStoreOnceItIsReady) {
  ThePlayer().SetTutorialSeen(0);
  ThePlayer().SetTutorialSeen(1);
  OpenShop();
  const std::string price = Entry("Coins", "Pouch of Coins") + "/Price/Amount";
  EXPECT_EQ(TextOf(price), "-") << "the layout's placeholder before the store is ready";
  ASSERT_TRUE(
      Run().RunUntil([] { return Purchaser::Get().InitializationDone().Value(); }, 200));
  EXPECT_EQ(TextOf(price), "1,99 €");
  EXPECT_EQ(TextOf(Entry("Bundles", "Pro Skins") + "/Price/Amount"), "3,99 €");
}

TEST_F(ShopTest, ACoinPackGrantsTheTableAmountAndShowsItAtOnce) {
  OpenShopWithStore();
  int32_t start = ThePlayer().Coins().Value();
  Press(std::string(kPanel) + "/Coins Tab");
  Press(Entry("Coins", "Pouch of Coins"));
  ASSERT_TRUE(Store().dialogOpen());
  EXPECT_EQ(Store().dialogProduct()->id, "450coins");
  Store().ConfirmDialog();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 450);
  const std::string coins = "UIShop/Bundle Popups/Coins Received";
  EXPECT_TRUE(Shown(coins));
  EXPECT_EQ(TextOf(coins + "/Box/Details/Text"), "450");
  EXPECT_FALSE(Shown("UIShop/Bundle Popups/Item Received"));
  EXPECT_TRUE(UIShopBundlePopup::Queue().empty());

  // Cancelled in the store's dialogue: nothing granted, the shop still works.
  Press("UIShop/Bundle Popups/Coins Received/Box/OK Button");
  QuietLog log;
  Press(Entry("Coins", "Pouch of Coins"));
  Store().CancelDialog();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 450);
  EXPECT_EQ(log.Count(LogLevel::Message,
                      "OnPurchaseFailed: FAIL. Product: '450coins', PurchaseFailureReason: "
                      "UserCancelled"),
            1);
  EXPECT_FALSE(Shown(coins));
}

TEST_F(ShopTest, AnItemPackIsConfirmedFirstAndShowsItsItems) {
  OpenShopWithStore();
  int32_t start = ThePlayer().Coins().Value();
  *UIShop::CategoryIndex = UIShop::kBundleCategory;
  Run().RunFrames(1);
  const std::string pack = Entry("Bundles", "Starter Skins");
  const std::string confirm = "UIShop/Bundle Popups/Pack Confirm/Box/";

  // Shown, then answered no: no purchase starts, now or on a later yes.
  Press(pack);
  ASSERT_TRUE(Shown("UIShop/Bundle Popups/Pack Confirm"));
  EXPECT_EQ(TextOf(confirm + "Details/Text"), "200");
  std::vector<bool> slots;
  for (int i = 1; i <= 4; ++i) slots.push_back(Shown(confirm + "Slots/Slot " + std::to_string(i)));
  EXPECT_EQ(slots, (std::vector<bool>{true, true, true, false}));
  Press(confirm + "Cancel Button");
  Publish(UIShopBundlePopup::Event::Done{true});
  EXPECT_FALSE(Store().dialogOpen());

  Press(pack);
  Press(confirm + "OK Button");
  ASSERT_TRUE(Store().dialogOpen());
  EXPECT_EQ(Store().dialogProduct()->id, "200coins_starter_skins");
  Store().ConfirmDialog();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 200);
  for (int id : {1, 2, 3}) EXPECT_TRUE(ThePlayer().IsSkinOwned(id)) << id;
  const std::string items = "UIShop/Bundle Popups/Item Received";
  EXPECT_TRUE(Shown(items));
  EXPECT_EQ(TextOf(items + "/Box/Details/Text"), "200");
  EXPECT_TRUE(Shown(items + "/Box/Slots/Slot 3") && !Shown(items + "/Box/Slots/Slot 4"));
  EXPECT_EQ(EntryState(Find(Entry("Skins", "Tomato")), true), UISubShopItemState::Owned)
      << "the skin entries recomputed their states";
  EXPECT_EQ(ThePlayer().EquippedSkinID().Value(), 0) << "the worn skin is back";
  EXPECT_EQ(Logged("Shop|Item - Bundles|Starter Skins"), 1);

  // A second pack bought while the first one's pop-up is up waits its turn.
  auto shownSlots = [&] {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += Shown(items + "/Box/Slots/Slot " + std::to_string(i));
    return n;
  };
  Press(Entry("Bundles", "Advanced Trails"));
  Press(confirm + "OK Button");
  Store().ConfirmDialog();
  Run().RunFrames(2);
  EXPECT_TRUE(ThePlayer().IsTrailOwned(5) && ThePlayer().IsTrailOwned(7));
  EXPECT_EQ(UIShopBundlePopup::Queue().size(), 1u);
  EXPECT_EQ(shownSlots(), 3) << "still the skins";
  Press(items + "/Box/OK Button");
  EXPECT_TRUE(Shown(items));
  EXPECT_EQ(shownSlots(), 2) << "now the two trails";
  EXPECT_EQ(TextOf(items + "/Box/Details/Text"), "1000");
  Press(items + "/Box/OK Button");
  EXPECT_FALSE(Shown(items));
  EXPECT_TRUE(UIShopBundlePopup::Queue().empty());
}

TEST_F(ShopTest, RemovingAdvertisementsShowsItsOwnPopup) {
  OpenShopWithStore();
  Press(std::string(kPanel) + "/Remove Ads Button");
  ASSERT_TRUE(Store().dialogOpen());
  EXPECT_EQ(Store().dialogProduct()->id, "remove_ads");
  Store().ConfirmDialog();
  Run().RunFrames(2);
  EXPECT_TRUE(ThePlayer().HasRemoveAds().Value());
  const std::string box = "UIShop/Bundle Popups/Item Received/Box/";
  EXPECT_TRUE(Shown("UIShop/Bundle Popups/Item Received"));
  ui::Text* details = Get<ui::Text>(box + "Details/Text");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->text, "Ads Removed!");
  EXPECT_EQ(details->align, HAlign::Center);
  EXPECT_FALSE(Get<ui::Image>(box + "Details")->enabled()) << "no background";
  EXPECT_FALSE(Shown(box + "Details/Icon")) << "no coin icon";
  EXPECT_TRUE(Shown(box + "Slots/Slot 1"));
}

// A purchase paid for in the store but not yet granted when the program dies
// is granted on the next start, once; one granted but not yet reported
// complete is not granted again.
TEST_F(ShopTest, EachStoreTransactionIsGrantedExactlyOnce) {
  OpenShopWithStore();
  int32_t start = ThePlayer().Coins().Value();
  Press(std::string(kPanel) + "/Coins Tab");
  Press(Entry("Coins", "Chest of Coins"));
  Store().ConfirmDialog();
  Kill();  // between the store's confirmation and the grant
  EXPECT_EQ(ThePlayer().Coins().Value(), start);
  OpenShopWithStore();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 1000) << "granted on the next start";
  EXPECT_TRUE(Shown("UIShop/Bundle Popups/Coins Received"));
  EXPECT_TRUE(Store().OpenTransactions().empty());

  Store().loseCompletions = true;  // granted, then dead before the store hears of it
  Press(std::string(kPanel) + "/Coins Tab");
  Press(Entry("Coins", "Chest of Coins"));
  Store().ConfirmDialog();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 2000);
  Kill();
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 2000) << "the grant was on disk first";
  OpenShopWithStore();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 2000) << "the redelivery granted nothing";
  EXPECT_TRUE(Store().OpenTransactions().empty());
  Restart();
  OpenShopWithStore();
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 2000);
}

// ---------------------------------------------------------------- the bundle offer and the menu

class MenuShopTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    Run().RunFrames(1);
    Manager().Open("UIMainMenu", false);  // loads the menu's scene, with the bundle offer
    Run().RunFrames(2);
  }
  bool OfferUp() {
    UIScreen* top = Manager().TopScreen();
    return top && top->gameObject().name() == "UIBundleOffer";
  }
};

TEST_F(MenuShopTest, TheBundleOfferNeedsAReadyStoreAndNoPackBought) {
  Publish(UIBundleOffer::Event::BundleOffer{true});
  Run().RunFrames(1);
  EXPECT_FALSE(OfferUp()) << "the store is not ready before the shop first opens";

  OpenShopWithStore();
  Manager().Close("UIShop");
  Publish(UIBundleOffer::Event::BundleOffer{true});
  Run().RunFrames(1);
  ASSERT_TRUE(OfferUp());

  // Accepted: the shop opens on the bundles.
  *UIShop::CategoryIndex = 0;
  Press("UIBundleOffer/Box/Shop Button");
  Run().RunFrames(2);
  EXPECT_FALSE(OfferUp());
  EXPECT_TRUE(Shown(std::string(kPanel) + "/Bundles"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Powerups"));
  ui::Text* tab = Get<ui::Text>(std::string(kPanel) + "/Bundles Tab/Label");
  EXPECT_TRUE(tab && tab->bold && tab->color == (Color{1, 0, 0, 1}));

  // A player who bought any item pack is not asked again.
  Press(Entry("Bundles", "Basic Trails"));
  Press("UIShop/Bundle Popups/Pack Confirm/Box/OK Button");
  Store().ConfirmDialog();
  Run().RunFrames(2);
  Manager().Close("UIShop");
  Publish(UIBundleOffer::Event::BundleOffer{true});
  Run().RunFrames(1);
  EXPECT_FALSE(OfferUp());
}

TEST_F(MenuShopTest, TheMenuRemovesAdvertisementsAndSettingsRestorePurchases) {
  QuietLog log;
  Press("UIMainMenu/Remove Ads Button");
  EXPECT_EQ(log.Count(LogLevel::Message, "BuyProductID FAIL. Not initialized."), 1)
      << "no store before the shop first opens";
  EXPECT_FALSE(Store().dialogOpen());

  OpenShopWithStore();
  Manager().Close("UIShop");
  Press("UIMainMenu/Remove Ads Button");
  ASSERT_TRUE(Store().dialogOpen());
  EXPECT_EQ(Store().dialogProduct()->id, "remove_ads");
  Store().ConfirmDialog();
  Run().RunFrames(2);
  EXPECT_TRUE(ThePlayer().HasRemoveAds().Value());

  // Restoring on the device that granted it replays the receipt, without a second grant.
  Manager().Open("UISettings", false);
  Run().RunFrames(1);
  Press("UISettings/Popup/Restore Button");
  Run().RunFrames(2);
  EXPECT_EQ(log.Count(LogLevel::Message, "RestorePurchases started ..."), 1);
  EXPECT_EQ(log.Count(LogLevel::Message, "was granted before"), 1);
  EXPECT_TRUE(ThePlayer().HasRemoveAds().Value());
}

TEST_F(MenuShopTest, TheShopBadgeCountsOnlyItemsTheCoinsCanBuy) {
  UIMainMenu& menu =
      dynamic_cast<UIMainMenu&>(*Find("UIMainMenu")->GetComponent<UIScreen>()->screen);
  GameObject* badge = Find("UIMainMenu/Shop Button/Notif");
  ASSERT_NE(badge, nullptr);
  menu.CheckCoinsForShop(0);
  EXPECT_FALSE(badge->activeSelf()) << "a locked reward lists no price but is not for sale";
  menu.CheckCoinsForShop(149);
  EXPECT_FALSE(badge->activeSelf());
  menu.CheckCoinsForShop(150);
  EXPECT_TRUE(badge->activeSelf());
}

}  // namespace
}  // namespace hf::test
