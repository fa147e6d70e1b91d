// What the presenters write into their widgets: item texts and prices (the
// free term for 0, digits otherwise), bundle names and store prices, and the
// player's coins and best endless score following every change, and the
// endless tries images following the tries counter.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/endless/Endless.h"
#include "game/level/Level.h"
#include "game/player/BundlePresenter.h"
#include "game/player/PlayerPresenter.h"
#include "game/player/SkinConfig.h"
#include "game/player/SkinPresenter.h"
#include "game/ui/UILevelSettings.h"
#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

// The widgets are made bare and handed to a presenter through its public fields, so these tests
// need no scene. What a presenter wrote is read straight back from the widget.
class WidgetPresenters : public PlayerTest {
 protected:
  // Each text sits on a GameObject of its own, apart from the presenter's, so it can still be read
  // once the presenter has been destroyed.
  ui::Text* NewText(const char* name) { return GameObject::Create(name)->AddComponent<ui::Text>(); }
};

TEST_F(WidgetPresenters, AnItemShowsItsTextsIconAndPriceWithTheFreeTermForZero) {
  ui::Text* name = NewText("Name");
  ui::Text* description = NewText("Description");
  ui::Text* price = NewText("Price");
  ui::Image* icon = GameObject::Create("Icon")->AddComponent<ui::Image>();
  auto* presenter = GameObject::Create("Entry")->AddComponent<SkinPresenter>();
  presenter->nameText = name;
  presenter->descriptionText = description;
  presenter->priceText = price;
  presenter->iconImage = icon;

  struct Case {
    int32_t id;
    const char* language;
    const char* price;
  };
  // Skin 0 comes last, in German, so the step from "Free" to "Gratis" shows the term being looked
  // up again at Initialize. The check for an unknown id below also relies on skin 0 being the last
  // one shown.
  for (Case c : {Case{1, "en", "150"}, Case{0, "en", "Free"}, Case{0, "de", "Gratis"}}) {
    ASSERT_TRUE(Localization::Get().SetCurrentLanguage(c.language));
    presenter->Initialize(c.id);
    // The expected texts come from the config under the language just set; only the prices are
    // spelled out.
    const Skin* skin = ResourceLocator::Locate<SkinConfig>()->GetItem(c.id);
    EXPECT_EQ(name->text, skin->Name());
    EXPECT_EQ(description->text, skin->Description());
    EXPECT_EQ(icon->sprite, skin->Icon());
    EXPECT_EQ(price->text, c.price) << c.id << " " << c.language;
  }
  // The language is shared by the whole process, so it goes back to English for the check below
  // and for later tests.
  Localization::Get().SetCurrentLanguage("en");

  presenter->Initialize(999);  // no such skin: the widgets keep what they show
  EXPECT_EQ(name->text, "Classic");
  auto* bare = GameObject::Create("Bare")->AddComponent<SkinPresenter>();
  bare->Initialize(3);  // no widgets at all: nothing to do, nothing fails
  EXPECT_EQ(bare->Shown()->ID(), 3);
}

TEST_F(WidgetPresenters, ABundleShowsItsNameAndTheStorePrice) {
  ui::Text* name = NewText("Name");
  ui::Text* price = NewText("Price");
  auto* presenter = GameObject::Create("Entry")->AddComponent<BundlePresenter>();
  presenter->nameText = name;
  presenter->priceText = price;
  Bundle bundle;
  bundle.name = "Starter Skins";
  presenter->Initialize(&bundle);
  presenter->SetPriceDisplay("1,99 €");
  EXPECT_EQ(name->text, "Starter Skins");
  EXPECT_EQ(price->text, "1,99 €");
  // A null bundle leaves the name already shown in place.
  presenter->Initialize(nullptr);
  EXPECT_EQ(name->text, "Starter Skins");
}

TEST_F(WidgetPresenters, ThePlayersCoinsAndScoreFollowUntilThePresenterIsGone) {
  Player& player = Start();
  player.Coins() = 120;
  ui::Text* coins = NewText("Coins");
  ui::Text* score = NewText("Score");
  GameObject* holder = GameObject::Create("Hud");
  // The object stays inactive until its fields are filled, because the presenter fills the widgets
  // as it wakes. The coins were set to 120 beforehand, so the first check covers the current
  // value, not a change.
  holder->SetActive(false);
  auto* presenter = holder->AddComponent<PlayerPresenter>();
  presenter->coinsText = coins;
  presenter->endlessScoreText = score;
  holder->SetActive(true);
  EXPECT_EQ(coins->text, "120");
  EXPECT_EQ(score->text, "0");
  player.Coins() = 95;
  player.EndlessScore() = 14;
  EXPECT_EQ(coins->text, "95");
  EXPECT_EQ(score->text, "14");
  Destroy(holder);
  // Runs a frame so the destruction is carried out before the coins change again; the text must
  // then stay at 95.
  engine().Frame(0.02);
  player.Coins() = 7;
  EXPECT_EQ(coins->text, "95");
}

class TriesImages : public WidgetPresenters {
 protected:
  // The tries counter is static and outlives a test, so it is filled both before and after each
  // one.
  void SetUp() override {
    WidgetPresenters::SetUp();
    Endless::Tries->SetValue(Endless::kFullTries);
  }
  void TearDown() override {
    Endless::Tries->SetValue(Endless::kFullTries);
    WidgetPresenters::TearDown();
  }
  /// A presenter with three tries images, woken the way a scene wakes it.
  PlayerPresenter* Make() {
    GameObject* holder = GameObject::Create("Hud");
    holder->SetActive(false);
    auto* presenter = holder->AddComponent<PlayerPresenter>();
    // A second call overwrites `images`, so Shown() then reports on the newest presenter's images
    // only.
    for (int i = 0; i < 3; ++i) {
      images[i] = GameObject::Create("Try" + std::to_string(i))->AddComponent<ui::Image>();
      presenter->endlessTriesImages.push_back(images[i]);
    }
    holder->SetActive(true);
    return presenter;
  }
  std::string Shown() const {
    std::string s;
    for (ui::Image* i : images) s += i->enabled() ? '1' : '0';
    return s;
  }
  ui::Image* images[3] = {};
};

TEST_F(TriesImages, OneImagePerTryLeftAndARetryInEndlessShowsThemAgain) {
  ServiceLocator::Locate<Level>().mode = Level::Mode::Endless;
  Make();
  EXPECT_EQ(Shown(), "111");
  // One image more than the counter's value stays lit: 1 gives two, 0 gives one and -1 gives none.
  for (auto [tries, shown] : {std::pair{1, "110"}, {0, "100"}, {-1, "000"}}) {
    Endless::Tries->SetValue(tries);
    EXPECT_EQ(Shown(), shown) << tries;
  }
  MessageBroker::Default().Publish(UILevelSettings::Event::Retry{});
  EXPECT_EQ(Shown(), "111") << "a retry starts a fresh run";

  // Lowers the counter first, so that images are dark again and the message has something to bring
  // back.
  Endless::Tries->SetValue(0);
  MessageBroker::Default().Publish(Endless::Event::TryAgain{});
  EXPECT_EQ(Shown(), "111") << "a continued run shows them too";

  // A run goes on across the reloads between shots: a presenter made then
  // shows only the tries that are left.
  Endless::Tries->SetValue(0);
  Make();
  EXPECT_EQ(Shown(), "100");
}

TEST_F(TriesImages, InChallengeModeARetryLeavesThemAndGoneImagesAreSkipped) {
  ServiceLocator::Locate<Level>().mode = Level::Mode::Challenge;
  Make();
  Endless::Tries->SetValue(0);
  MessageBroker::Default().Publish(UILevelSettings::Event::Retry{});
  // In challenge mode, refilling the counter does not relight the images either, so "100" stays.
  Endless::Tries->SetValue(Endless::kFullTries);
  EXPECT_EQ(Shown(), "100");

  ServiceLocator::Locate<Level>().mode = Level::Mode::Endless;
  Destroy(&images[1]->gameObject());
  engine().Frame(0.02);
  // Shown() would dereference this null entry, so the last check reads the two remaining images
  // directly.
  images[1] = nullptr;
  Endless::Tries->SetValue(-1);
  MessageBroker::Default().Publish(UILevelSettings::Event::Retry{});
  EXPECT_TRUE(images[0]->enabled() && images[2]->enabled()) << "the images that still exist";
}

}  // namespace
}  // namespace hf::test
