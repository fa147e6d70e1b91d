// The level HUD's powerup buttons, tilt buttons and instruction panels, and
// the powerup presenter the buttons show, on a small HUD built in code with
// the shipped powerup catalogue (Trajectory, FreezeTime and Portal before the
// launch, DownwardSlam after it).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ResourceLocator.h"
#include "game/endless/Endless.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenter.h"
#include "game/level/Powerup.h"
#include "game/level/PowerupConfig.h"
#include "game/level/PowerupPresenter.h"
#include "game/ui/UILevelHUD.h"
#include "game/ui/UILevelHUDPowerup.h"
#include "game/ui/UILevelSettings.h"
#include "game/ui/UILevelTitle.h"
#include "tests/game/gameplay/FlightFixture.h"
#include "tests/game/support/EventCounter.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

// The loops below index this list, and its order is the order in which the HUD must make the
// buttons.
constexpr PowerupType kTypes[] = {PowerupType::Trajectory, PowerupType::FreezeTime,
                                  PowerupType::Portal, PowerupType::DownwardSlam};

/// A HUD as the screen data builds it: a powerup container holding the
/// button template (presenter, button, count group with its text), the tilt
/// buttons, one object per mode and the three instruction panels.
struct Hud {
  // Builds the whole tree first and initialises the HUD last, because Initialize copies the
  // template and sets what is shown at the start. A test that cares about the starting look sets
  // the player's powerups and the level's mode before it makes a Hud.
  explicit Hud(bool withTemplate = true) {
    GameObject* root = GameObject::Create("UILevelHUD");
    root->AddComponent<ui::Canvas>();
    screen = root->AddComponent<UIScreen>();
    auto c = std::make_unique<UILevelHUD>();
    container = Child(root, "Powerups");
    if (withTemplate) {
      GameObject* templ = Child(container, "Template");
      auto* parts = templ->AddComponent<UILevelHUDPowerup>();
      parts->button = templ->AddComponent<ui::Button>();
      templ->AddComponent<ui::CanvasGroup>();
      GameObject* count = Child(templ, "Count");
      parts->countGroup = count;
      auto* presenter = templ->AddComponent<PowerupPresenter>();
      presenter->countText = Child(count, "Amount")->AddComponent<ui::Text>();
      presenter->nameText = Child(templ, "Name")->AddComponent<ui::Text>();
      parts->presenter = presenter;
      c->powerupButtonTemplate = parts;
      templateObject = templ;
    }
    c->tiltLeft = tiltLeft = Child(root, "Tilt Left");
    c->tiltRight = tiltRight = Child(root, "Tilt Right");
    c->challengeObjects = {challengeBadge = Child(root, "Level Badge")};
    c->endlessObjects = {endlessBadge = Child(root, "Score Badge")};
    c->pauseButton = pause = Child(root, "Pause")->AddComponent<ui::Button>();
    // Fixes what the panel indices mean: 0 is the portal entrance, 1 the portal exit, 2 the
    // trajectory hint. PanelsShown and the tests rely on this order.
    const UILevelHUD::Instruction kinds[] = {UILevelHUD::Instruction::PortalEntrance,
                                             UILevelHUD::Instruction::PortalExit,
                                             UILevelHUD::Instruction::Trajectory};
    for (int i = 0; i < 3; ++i) {
      panels[i] = Child(root, "Panel");
      c->instructionObjects.push_back({kinds[i], panels[i]});
    }
    c->Initialize(*screen);
    // Taken before the move: the screen owns the HUD from the next line on, but the object keeps
    // its address, so this plain pointer still reaches it.
    hud = c.get();
    screen->screen = std::move(c);
  }
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o;
  }
  UILevelHUDPowerup& Button(PowerupType type) {
    UILevelHUDPowerup* b = hud->PowerupButton(type);
    EXPECT_NE(b, nullptr);
    return *b;
  }
  bool Usable(PowerupType type) { return Button(type).Button()->interactable; }
  bool CountShown(PowerupType type) { return Button(type).CountGroup()->activeSelf(); }
  float Alpha(PowerupType type) {
    return Button(type).gameObject().GetComponent<ui::CanvasGroup>()->alpha;
  }
  std::string Count(PowerupType type) { return Button(type).Presenter()->countText->text; }
  /// A press as the pointer gives it: nothing while the button is off.
  void Press(PowerupType type) {
    ui::Button* b = Button(type).Button();
    if (b->IsInteractable()) b->Click();
  }
  std::array<bool, 3> PanelsShown() const {
    return {panels[0]->activeSelf(), panels[1]->activeSelf(), panels[2]->activeSelf()};
  }

  UIScreen* screen = nullptr;
  UILevelHUD* hud = nullptr;
  GameObject* container = nullptr;
  GameObject* templateObject = nullptr;
  GameObject *tiltLeft = nullptr, *tiltRight = nullptr;
  GameObject *challengeBadge = nullptr, *endlessBadge = nullptr;
  ui::Button* pause = nullptr;
  GameObject* panels[3] = {};
};

/// A presenter with all four widgets, woken once they are set, as a scene
/// file wakes it.
PowerupPresenter* MakePresenter(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  auto* p = go->AddComponent<PowerupPresenter>();
  p->nameText = Hud::Child(go, "Name")->AddComponent<ui::Text>();
  p->priceText = Hud::Child(go, "Price")->AddComponent<ui::Text>();
  p->countText = Hud::Child(go, "Count")->AddComponent<ui::Text>();
  p->iconImage = Hud::Child(go, "Icon")->AddComponent<ui::Image>();
  go->SetActive(true);
  return p;
}

void Own(PowerupType type, int count) {
  for (int i = 0; i < count; ++i) ServiceLocator::Locate<Player>().Give(type);
}

// The tests make a GameWorld before any Hud or presenter, since those work with the world's
// services. After that they drive the HUD by publishing messages or pressing buttons, and read the
// result from the widgets.
class HudTest : public DataFolderTest {};

TEST_F(HudTest, ABrandNewHudMakesOneButtonPerPowerupInTypeOrder) {
  GameWorld world("ui/fixtures");
  Hud h;
  EXPECT_FALSE(h.templateObject->activeSelf());
  const auto& copies = h.container->transform().children();
  ASSERT_EQ(copies.size(), 5u) << "the template and four copies";
  for (int i = 0; i < 4; ++i) {
    // Child 0 is the template, so the copy for kTypes[i] is child i + 1.
    UILevelHUDPowerup* made = copies[size_t(i) + 1]->gameObject().GetComponent<UILevelHUDPowerup>();
    EXPECT_EQ(made, h.hud->PowerupButton(kTypes[i]));
    // Each copy's parts are its own, not the template's.
    EXPECT_EQ(&made->Presenter()->gameObject(), &made->gameObject());
    EXPECT_EQ(made->Presenter()->powerupType, kTypes[i]);
    // The copy's count group must hang under the copy itself; a reference still aimed at the
    // template would switch the wrong group.
    EXPECT_EQ(made->CountGroup()->transform().parent(), &made->gameObject().transform());
  }
  EXPECT_FALSE(h.tiltLeft->activeSelf());
  EXPECT_FALSE(h.tiltRight->activeSelf());
  EXPECT_EQ(h.PanelsShown(), (std::array<bool, 3>{false, false, false}));
}

// Takes each row's stock through a phase of the shot. A button is usable when at least one is
// owned and the powerup fits the phase, and the button, count and opacity must agree on that.
TEST_F(HudTest, PowerupButtonsFollowWhatThePlayerOwnsAndThePhaseOfTheShot) {
  using P = PowerupType;
  enum class Phase { NewLevel, Launched, RetriedAfterLaunch, NextLevelAfterLaunch };
  struct Case {
    const char* name;
    std::map<P, int> owned;
    Phase phase;
    std::set<P> usable;
  };
  // Two Trajectory and one DownwardSlam get two answers from the same stock: before the launch
  // just Trajectory is usable, after it just DownwardSlam. The last two rows check that a retry
  // and a next level both undo the launch.
  const Case cases[] = {
      {"owns nothing", {}, Phase::NewLevel, {}},
      {"owns nothing, launched", {}, Phase::Launched, {}},
      {"before the launch",
       {{P::Trajectory, 2}, {P::DownwardSlam, 1}},
       Phase::NewLevel,
       {P::Trajectory}},
      {"after the launch",
       {{P::Trajectory, 2}, {P::DownwardSlam, 1}},
       Phase::Launched,
       {P::DownwardSlam}},
      {"a retry offers the pre-launch ones again",
       {{P::Portal, 1}, {P::DownwardSlam, 3}},
       Phase::RetriedAfterLaunch,
       {P::Portal}},
      {"the next level offers them again too",
       {{P::Portal, 1}, {P::DownwardSlam, 3}},
       Phase::NextLevelAfterLaunch,
       {P::Portal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each row, so stock from one row does not show up in the next.
    GameWorld world("ui/fixtures");
    for (auto [type, n] : c.owned) Own(type, n);
    Hud h;
    Publish(LevelPresenter::Event::Created{});
    if (c.phase != Phase::NewLevel) Publish(Ragdoll::Event::Launched{});
    if (c.phase == Phase::RetriedAfterLaunch) Publish(UILevelSettings::Event::Retry{});
    if (c.phase == Phase::NextLevelAfterLaunch) Publish(LevelPresenter::Event::Created{});
    world.runner.Step();

    for (P type : kTypes) {
      SCOPED_TRACE(int(type));
      bool usable = c.usable.count(type) > 0;
      EXPECT_EQ(h.Usable(type), usable);
      EXPECT_EQ(h.CountShown(type), usable);
      EXPECT_FLOAT_EQ(h.Alpha(type), usable ? 1.0f : h.Button(type).unavailableAlpha)
          << "an unusable button looks unavailable";
      // The number is kept right even while its group is hidden: in the retry row DownwardSlam is
      // unusable but must still read 3.
      EXPECT_EQ(h.Count(type), std::to_string(c.owned.count(type) ? c.owned.at(type) : 0));
    }
    // The tilt buttons belong to the flight, so a retry or a new level has to hide them again.
    bool launched = c.phase == Phase::Launched;
    EXPECT_EQ(h.tiltLeft->activeSelf(), launched);
    EXPECT_EQ(h.tiltRight->activeSelf(), launched);
  }
}

// Owning two matters here: the first press takes the stock from 2 to 1, and the second must be
// refused because the powerup was used in this shot, not because none is left.
TEST_F(HudTest, APressSpendsOneAndKeepsTheButtonOffForTheRestOfTheShot) {
  GameWorld world("ui/fixtures");
  Own(PowerupType::DownwardSlam, 2);
  Hud h;
  // A shop item showing the same powerup follows the spend too.
  PowerupPresenter* shop = MakePresenter("Shop Item");
  shop->Initialize(PowerupType::DownwardSlam);
  EventCounter<Powerup::Event::Activate> activations;

  // DownwardSlam is off until the launch, so without this message Press would do nothing.
  Publish(Ragdoll::Event::Launched{});
  h.Press(PowerupType::DownwardSlam);
  h.Press(PowerupType::DownwardSlam);

  ASSERT_EQ(activations.seen.size(), 1u);
  EXPECT_EQ(activations.seen[0].Type, PowerupType::DownwardSlam);
  EXPECT_EQ(ServiceLocator::Locate<Player>().GetOwnedCount(PowerupType::DownwardSlam), 1);
  EXPECT_EQ(h.Count(PowerupType::DownwardSlam), "1");
  EXPECT_EQ(shop->countText->text, "1");
  EXPECT_FALSE(h.Usable(PowerupType::DownwardSlam));
  EXPECT_FALSE(h.CountShown(PowerupType::DownwardSlam));
  world.runner.RunSeconds(1);
  EXPECT_FALSE(h.Usable(PowerupType::DownwardSlam));
  EXPECT_EQ(activations.seen.size(), 1u);
}

TEST_F(HudTest, EndlessRunsHideThePowerupButtonsAndANewLevelSetsTheModeAgain) {
  GameWorld world("ui/fixtures");
  Level& level = ServiceLocator::Locate<Level>();
  // Set before the Hud is made, since the first checks read its starting state with no message
  // sent.
  level.mode = Level::Mode::Endless;
  Own(PowerupType::Trajectory, 1);
  Hud h;
  EXPECT_FALSE(h.container->activeSelf());
  EXPECT_NE(h.hud->PowerupButton(PowerupType::DownwardSlam), nullptr) << "made all the same";
  EXPECT_TRUE(h.endlessBadge->activeSelf());
  EXPECT_FALSE(h.challengeBadge->activeSelf());

  // The screens stay loaded when the player goes from an endless run to a challenge.
  level.mode = Level::Mode::Challenge;
  // The HUD takes up the changed mode on this message, and the buttons are ready for a new shot,
  // so the one Trajectory owned is usable.
  Publish(LevelPresenter::Event::Created{});
  EXPECT_TRUE(h.container->activeSelf());
  EXPECT_TRUE(h.challengeBadge->activeSelf());
  EXPECT_FALSE(h.endlessBadge->activeSelf());
  EXPECT_TRUE(h.Usable(PowerupType::Trajectory));
}

TEST_F(HudTest, WithoutATemplateTheHudMakesNoPowerupButtonsAndIgnoresTheShot) {
  GameWorld world("ui/fixtures");
  Own(PowerupType::Trajectory, 1);
  Hud h(/*withTemplate=*/false);
  EXPECT_EQ(h.hud->PowerupButton(PowerupType::Trajectory), nullptr);
  Publish(LevelPresenter::Event::Created{});
  Publish(Ragdoll::Event::Launched{});
  EXPECT_FALSE(h.tiltLeft->activeSelf()) << "the shot's subscriptions come with the buttons";
}

TEST_F(HudTest, ThePortalPanelsFollowTheCameraPhase) {
  GameWorld world("ui/fixtures");
  Hud h;
  using Ph = LevelCamera::Phase;
  struct Step {
    Ph phase;
    std::array<bool, 3> shown;
  };
  // The steps run in order on one HUD, so the second and third also check that the panel of the
  // step before has gone.
  for (const Step& s :
       {Step{Ph::PlaceEntrance, {true, false, false}}, Step{Ph::PlaceExit, {false, true, false}},
        Step{Ph::Idle, {false, false, false}}}) {
    SCOPED_TRACE(int(s.phase));
    Publish(LevelCamera::Event::PhaseChanged{s.phase});
    EXPECT_EQ(h.PanelsShown(), s.shown);
  }
  // Idle left no panel up, so one is shown again to give the launch something to clear.
  Publish(LevelCamera::Event::PhaseChanged{Ph::PlaceEntrance});
  Publish(Ragdoll::Event::Launched{});
  EXPECT_EQ(h.PanelsShown(), (std::array<bool, 3>{false, false, false})) << "a launch clears them";
}

TEST_F(HudTest, TheTrajectoryHintGoesAfterItsExpiryInGameTime) {
  GameWorld world("ui/fixtures");
  Hud h;
  h.hud->powerupInstructionExpiry = 1.0f;
  Time::SetTimeScale(0.5f);  // game time runs at half speed: two real seconds
  // Any publisher's activation shows the hint, not only the HUD's own buttons.
  Publish(Powerup::Event::Activate{PowerupType::Trajectory});
  EXPECT_EQ(h.PanelsShown(), (std::array<bool, 3>{false, false, true}));
  // 1.8 real seconds are 0.9 of game time, short of the expiry of 1. The 0.4 below brings it to
  // 2.2 real and 1.1 game seconds, past it. The margins leave room for whole frames.
  world.runner.RunSeconds(1.8);
  EXPECT_TRUE(h.panels[2]->activeSelf());
  world.runner.RunSeconds(0.4);
  EXPECT_FALSE(h.panels[2]->activeSelf());
  Publish(Powerup::Event::Activate{PowerupType::Portal});
  EXPECT_FALSE(h.panels[2]->activeSelf()) << "other powerups have no hint";
}

TEST_F(HudTest, ThePresenterShowsItsEntryAndFollowsOnlyItsOwnCount) {
  GameWorld world("ui/fixtures");
  PowerupPresenter* p = MakePresenter("Presenter");
  p->Initialize(PowerupType::FreezeTime);
  // The expected texts come from the catalogue entry itself, so the test holds when names, prices
  // or icons in the data change.
  const Powerup& entry = *ResourceLocator::Locate<PowerupConfig>()->Get(PowerupType::FreezeTime);
  EXPECT_EQ(p->nameText->text, entry.Name());
  EXPECT_NE(p->nameText->text, entry.nameTerm) << "the translation, not the term";
  EXPECT_EQ(p->priceText->text, std::to_string(entry.Price()));
  EXPECT_EQ(p->iconImage->sprite, entry.Icon());
  EXPECT_EQ(p->countText->text, "0");

  // Different amounts, so a presenter that listened to other powerups would show 3 or 4 instead of
  // 1.
  Own(PowerupType::FreezeTime, 1);
  Own(PowerupType::Portal, 3);
  EXPECT_EQ(p->countText->text, "1");

  p->Initialize(static_cast<PowerupType>(9));  // no catalogue entry: nothing changes
  // The old type must stay too, or the presenter would keep FreezeTime's name while following
  // another count.
  EXPECT_EQ(p->powerupType, PowerupType::FreezeTime);
  EXPECT_EQ(p->nameText->text, entry.Name());
  p->SetPriceDisplay("Free");
  EXPECT_EQ(p->priceText->text, "Free");
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

// Uses the flight fixture instead of HudTest's base, because the test needs a ragdoll that pointer
// drags can launch.
class HudOverThePlayField : public FlightTest {};

TEST_F(HudOverThePlayField, APressOnAButtonNeitherAimsNorLaunchesTheRagdoll) {
  Load("ShotRange");
  // A button where the player would start a drag (the ragdoll's anchor).
  GameObject* canvas = GameObject::Create("HUD");
  canvas->AddComponent<ui::Canvas>();
  GameObject* b = Hud::Child(canvas, "Button");
  Vec3 anchor = TheRagdoll().AnchorPoint();
  ui::RectTransform* rect = &ui::RectTransform::Of(*b);
  rect->anchorMin = rect->anchorMax = {0, 0};
  // Turns the anchor's position in the kW by kH view into 1920 by 1080 canvas units; a point at kW
  // / 2 lands at 960. Both anchors sit at 0, so the position counts from that corner.
  rect->anchoredPosition = {anchor.x * 1920 / kW, anchor.y * 1080 / kH};
  rect->sizeDelta = {200, 200};
  b->AddComponent<ui::Image>();
  int clicks = 0;
  auto sub = b->AddComponent<ui::Button>()->ObserveClick().Subscribe([&] { ++clicks; });

  // The drag begins on the anchor and so on the button, which must take the press: no aim and no
  // launch.
  DragFromAnchor({-200, -150});
  EXPECT_FALSE(RunUntilLaunched());
  EXPECT_FALSE(TheRagdoll().isDragging);

  Destroy(canvas);
  // A frame runs between the removal and the second drag, so the canvas is out of the way by then.
  // The second drag shows that the first would have launched without the button.
  RunFrames(1);
  DragFromAnchor({-200, -150});
  EXPECT_TRUE(RunUntilLaunched()) << "the same drag off the button launches";
  // The handler holds a reference to the local clicks, so the subscription ends before that goes
  // away.
  sub.Dispose();
}

// One HUD lives through next levels: its badge follows every level start.
TEST_F(HudTest, LevelBadgeNamesTheLevelBeingPlayed) {
  GameWorld world("ui/fixtures");
  Level& level = ServiceLocator::Locate<Level>();
  level.lastLoadedChallenge = 0;
  GameObject* badge = GameObject::Create("Level Badge");
  // Kept inactive until text is set, because the title fills it in on waking; the first check
  // passes with no Start message sent.
  badge->SetActive(false);
  auto* title = badge->AddComponent<UILevelTitle>();
  title->text = Hud::Child(badge, "Level")->AddComponent<ui::Text>();
  badge->SetActive(true);
  EXPECT_EQ(title->text->text, "Level 1");
  // The index counts from 0, so 4 reads as Level 5. The title has to pick up the change when Start
  // is published.
  level.lastLoadedChallenge = 4;
  MessageBroker::Default().Publish(LevelData::Event::Start{});
  EXPECT_EQ(title->text->text, "Level 5");
}

}  // namespace
}  // namespace hf::test
