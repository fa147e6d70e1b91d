#include "app/TourCommand.h"

#include "app/LoopbackEndpoint.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "app/Arguments.h"
#include "app/CvdCommand.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Dropdown.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/SandboxOverlays.h"
#include "engine/storage/DataDirectory.h"
#include "game/GameModule.h"
#include "game/core/PowerupType.h"
#include "game/core/ServiceLocator.h"
#include "game/devtools/KnownShots.h"
#include "game/devtools/MDebug.h"
#include "game/devtools/PlayDriver.h"
#include "game/endless/Endless.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/LevelShots.h"
#include "game/player/Player.h"
#include "game/services/AdsMediation.h"
#include "game/services/BackendChecker.h"
#include "game/services/Purchaser.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/replay/ShotReplayDirector.h"
#include "game/replay/ShotReplays.h"

namespace hf {

namespace {

constexpr const char* kStoreDialog = "SandboxOverlayScreen/Backdrop/Panel";

constexpr const char* kUsage =
    "usage: hoopfling tour OUTDIR [--size WIDTHxHEIGHT] [--only "
    "challenge|endless|rewards|german|holdable|keyboard]\n"
    "                 [--dev]\n";

// The tour as one list of steps; each returns false when what it waited for
// did not come, and the driver's failure() says what that was.
class Tour {
 public:
  Tour(Engine& engine, Runner& runner, Window& window, RenderSystem& render,
       std::filesystem::path dir, int width, int height, std::string only, bool dev,
       LoopbackEndpoint& endpoint)
      : driver_(engine, runner, width, height),
        endpoint_(endpoint),
        render_(render),
        dir_(std::move(dir)),
        only_(std::move(only)),
        dev_(dev) {
    driver_.afterFrame = [this, &window] {
      window.PollEvents();
      if (!pending_.empty()) Write();
      window.SwapBuffers();
    };
  }

  int Run() {
    struct Step {
      const char* name;
      std::function<bool()> play;
      /// "challenge", "endless", "rewards", "german", "holdable" or "keyboard"; null: always
      const char* part = nullptr;
      bool dev = false;  ///< played only with --dev (the developer tools)
      /// The screenshot is also written as seen with each colour-vision deficiency.
      bool cvd = false;
    };
    const Step steps[] = {
        {"dev-question", [&] { return driver_.WaitForScreen("UIMainMenu"); }, nullptr, true},
        {"main-menu", [&] { return MainMenu(); }},
        {"event-message", [&] { return EventMessage(); }},
        {"menu-online", [&] { return AcceptEventMessage(); }},
        // The shop, as a new player meets it: its tutorial leads to the first
        // powerup, free; then every category.
        {"shop-tutorial", [&] { return ShopTutorial(); }},
        {"shop-quantity", [&] { return ShopClickShows(kShopFirstPowerup, kShopPopup); }},
        {"shop-confirm",
         [&] { return ShopClickShows(kShopPopup + std::string("/Box/OK Button"), kShopConfirm); }},
        {"shop-bought", [&] { return ShopBought(); }},
        {"shop-skins", [&] { return ShopTab("Skins"); }},
        {"shop-trails", [&] { return ShopTab("Trails"); }},
        {"shop-bundles", [&] { return ShopTab("Bundles"); }},
        {"menu-after-shop", [&] { return BackToMenu("UIShop/Panel/Close Button"); }},
        // The first throw's tutorial; with it and the shop's seen, the store connects.
        {"challenge-list", [&] { return Open("UIMainMenu/Buttons/Play Button", "UIChallenges"); },
         "challenge"},
        {"challenge-list-end", [&] { return Wheel("UIChallenges/Panel/Scroll", -100); },
         "challenge"},
        {"challenge-list-top", [&] { return Wheel("UIChallenges/Panel/Scroll", 100); },
         "challenge"},
        {"level-1", [&] { return StartLevel("UIChallenges/Panel/Scroll/Content/Challenge 1"); },
         "challenge", false, true},
        {"dev-console", [&] { return DevConsole(); }, "challenge", true},
        {"dev-cheats", [&] { return DevCheats(); }, "challenge", true},
        {"dev-cheats-used", [&] { return DevCheatsUsed(); }, "challenge", true},
        {"aim", [&] { return Aim(0); }, "challenge"},
        {"flight", [&] { return Release(); }, "challenge"},
        {"success", [&] { return Result("UISuccess"); }, "challenge"},
        // The shot just made, again: the banner over the flight, then the
        // same success screen.
        {"replay", [&] { return Replay("UISuccess"); }, "challenge"},
        {"replay-done", [&] { return ReplayDone("UISuccess"); }, "challenge"},
        {"level-2", [&] { return StartLevel("UISuccess/Panel/Next Button"); }, "challenge"},
        // The powerup from the shop is usable now: its HUD button is pointed
        // at and the game pauses until it is used.
        {"powerup-tutorial", [&] { return PowerupTutorial(); }, "challenge"},
        {"powerup-used", [&] { return PowerupUsed(); }, "challenge"},
        {"pause", [&] { return Open("UILevelHUD/Top Bar/Pause Button", "UILevelSettings"); },
         "challenge"},
        {"back-to-menu", [&] { return BackToMenu("UILevelSettings/Panel/Menu Button"); },
         "challenge"},
        // Back from two levels: the bundle offer greets the player and leads
        // to the shop, where a coin pack is bought through the store's
        // dialogue (a new player has no coins to spend yet), then a skin worn
        // at once and a powerup.
        {"offer-to-shop", [&] { return Open("UIBundleOffer/Box/Shop Button", "UIShop"); },
         "challenge"},
        {"shop-coins", [&] { return ShopTab("Coins"); }, "challenge"},
        {"store-dialog",
         [&] { return StoreDialog("UIShop/Panel/Coins/Scroll/Content/Chest of Coins"); },
         "challenge"},
        {"coins-received", [&] { return StoreBuy("UIShop/Bundle Popups/Coins Received"); },
         "challenge"},
        {"skin-confirm", [&] { return SkinConfirm("Bumblebee"); }, "challenge"},
        {"skin-worn", [&] { return SkinWorn(); }, "challenge"},
        {"powerup-quantity", [&] { return PowerupQuantity("Preview"); }, "challenge"},
        {"powerup-bought", [&] { return PowerupBought(PowerupType::Trajectory); }, "challenge"},
        {"menu-after-powerup", [&] { return BackToMenu("UIShop/Panel/Close Button"); },
         "challenge"},
        // The list offers the best shot of each won level; watched, it comes
        // back to the menus.
        {"best-shots", [&] { return Open("UIMainMenu/Buttons/Play Button", "UIChallenges"); },
         "challenge"},
        {"best-shot-replay", [&] { return WatchBest(); }, "challenge"},
        {"best-shot-done",
         [&] {
           return driver_.WaitUntil(
                      "the replay's end",
                      [&] { return !ServiceLocator::Locate<ShotReplayDirector>().active(); }, 40) &&
                  driver_.WaitForScreen("UIMainMenu") && OfferPutAway();
         },
         "challenge"},
        {"endless", [&] { return StartLevel("UIMainMenu/Buttons/Endless Button"); }, "endless",
         false, true},
        {"endless-aim", [&] { return AimEndless(); }, "endless"},
        {"endless-flight", [&] { return Release(); }, "endless"},
        {"endless-scored", [&] { return Scored(); }, "endless"},
        {"endless-miss", [&] { return Miss(1); }, "endless"},
        {"endless-last-life", [&] { return Miss(2) && Miss(3); }, "endless"},
        {"endless-failure", [&] { return Result("UIFailure"); }, "endless"},
        {"menu-again", [&] { return BackToMenu("UIFailure/Panel/Menu Button"); }, "endless"},
        // Rewards and live services, online through the tour's own loopback endpoint.
        {"free-coins-offer",
         [&] {
           return OfferPutAway() && Open("UIMainMenu/Rewards/Free Coins Button", "UIFreeCoins");
         },
         "rewards"},
        {"free-coins-ad",
         [&] { return StartAdvertisement("UIFreeCoins/Confirm Popup/Watch Button"); }, "rewards"},
        {"free-coins-received",
         [&] { return FinishAdvertisement() && ShownAfter("UIFreeCoins/Received Popup"); },
         "rewards"},
        {"free-spin-offer",
         [&] {
           return driver_.Click("UIFreeCoins/Received Popup/OK Button") && MenuOnTop() &&
                  Open("UIMainMenu/Rewards/Free Spin Button", "UIFreeSpin");
         },
         "rewards"},
        {"wheel",
         [&] {
           return StartAdvertisement("UIFreeSpin/Popup/Watch Button") && FinishAdvertisement() &&
                  driver_.WaitForScreen("UIWheel") && Settle(1.0);
         },
         "rewards"},
        {"wheel-spinning",
         [&] { return driver_.Click("UIWheel/Panel/Spin Button") && Settle(1.2); }, "rewards"},
        {"wheel-result", [&] { return ShownAfter("UIWheel/Winnings", 15); }, "rewards"},
        {"wheel-paid",
         [&] {
           return driver_.Click("UIWheel/Winnings/Accept Button") && MenuOnTop() && Settle(0.5);
         },
         "rewards"},
        {"achievements",
         [&] {
           return driver_.Click("UIMainMenu/Achievements Button") && OverlayShown() && Settle(0.5);
         },
         "rewards"},
        {"credits",
         [&] {
           return driver_.Click("SandboxOverlayScreen/Backdrop/Panel/Button0") &&
                  Open("UIMainMenu/Buttons/Settings Button", "UISettings") &&
                  Open("UISettings/Popup/Credits Button", "UICredits") && Settle(3.0);
         },
         "rewards"},
        {"two-star-win",
         [&] {
           return driver_.Click("UICredits/Panel/Close Button") &&
                  driver_.Click("UISettings/Popup/Close Button") && MenuOnTop() &&
                  Open("UIMainMenu/Buttons/Play Button", "UIChallenges") && TwoStarWin();
         },
         "rewards"},
        {"all-stars-ad",
         [&] { return StartAdvertisement("UISuccess/Panel/Ad Buttons/All Stars Button"); },
         "rewards"},
        {"all-stars", [&] { return FinishAdvertisement() && Settle(2.0); }, "rewards"},
        {"offline", [&] { return GoOffline() && Settle(0.5); }, "rewards"},
        // The same screens in German, chosen on the settings screen.
        {"settings-german",
         [&] {
           return (!driver_.FindShown("UISuccess") || BackToMenu("UISuccess/Panel/Menu Button")) &&
                  Open("UIMainMenu/Buttons/Settings Button", "UISettings") && German();
         },
         "german"},
        {"german-main-menu", [&] { return KeyTo(hf::Key::Escape, "UIMainMenu"); }, "german"},
        {"german-level-1",
         [&] {
           // The list opens at the next level to play: scroll up to the first.
           return Open("UIMainMenu/Buttons/Play Button", "UIChallenges") &&
                  Wheel("UIChallenges/Panel/Scroll", 100) &&
                  StartLevel("UIChallenges/Panel/Scroll/Content/Challenge 1");
         },
         "german"},
        {"german-success", [&] { return Aim(0) && Release() && Result("UISuccess"); }, "german"},
        {"german-endless",
         [&] {
           return BackToMenu("UISuccess/Panel/Menu Button") && OfferPutAway() &&
                  StartLevel("UIMainMenu/Buttons/Endless Button");
         },
         "german"},
        {"german-failure",
         [&] {
           ragdoll_ = Handle<Ragdoll>();  // the first miss is played by the ragdoll standing ready
           return Miss(1) && Miss(2) && Miss(3) && Result("UIFailure");
         },
         "german"},
        // Easier to hold and to read: back in English, the settings screen's
        // new choices, then the largest text on the menus and in a level
        // played with the controls mirrored for the left hand.
        {"settings-holdable",
         [&] {
           return (!driver_.FindShown("UIFailure") || BackToMenu("UIFailure/Panel/Menu Button")) &&
                  OfferPutAway() && Open("UIMainMenu/Buttons/Settings Button", "UISettings") &&
                  PickLanguage("English");
         },
         "holdable"},
        {"settings-left-handed-text-150",
         [&] {
           return driver_.Click("UISettings/Popup/Left Handed") &&
                  driver_.Click("UISettings/Popup/Text Size/Size 150") && Settle(0.5);
         },
         "holdable"},
        {"text-150-main-menu", [&] { return KeyTo(hf::Key::Escape, "UIMainMenu"); }, "holdable"},
        {"left-handed-level-1",
         [&] {
           return Open("UIMainMenu/Buttons/Play Button", "UIChallenges") &&
                  Wheel("UIChallenges/Panel/Scroll", 100) &&
                  StartLevel("UIChallenges/Panel/Scroll/Content/Challenge 1");
         },
         "holdable"},
        {"left-handed-flight", [&] { return Aim(0) && Release(); }, "holdable"},
        {"text-150-success", [&] { return Result("UISuccess"); }, "holdable"},
        // Without a pointer: the focus ring on the menu's main action, the
        // list opened with Enter, a level aimed with the arrow keys, the
        // pause screen over the aim with the ring on Resume, and the throw.
        {"keyboard-menu", [&] { return KeyboardMenu(); }, "keyboard"},
        {"keyboard-list", [&] { return KeyTo(hf::Key::Return, "UIChallenges"); }, "keyboard"},
        {"keyboard-aim", [&] { return KeyboardAim(); }, "keyboard"},
        {"keyboard-pause", [&] { return KeyTo(hf::Key::Escape, "UILevelSettings"); }, "keyboard"},
        {"keyboard-flight", [&] { return KeyboardThrow(); }, "keyboard"},
    };
    for (const Step& step : steps) {
      if (step.part && !only_.empty() && only_ != step.part) continue;
      if (step.dev && !dev_) continue;
      if (!step.play()) {
        HF_LOG_ERROR("tour: step {} failed: waited for {}", step.name, driver_.failure());
        Shot(std::string(step.name) + "-failed");
        return 1;
      }
      simulate_ = step.cvd;
      Shot(step.name);
      simulate_ = false;
    }
    HF_LOG_MESSAGE("tour: {} screenshots in {}", count_, dir_.string());
    return 0;
  }

 private:
  bool MainMenu() {
    // The console's question holds the game until it is answered.
    if (dev_) MDebug::Instance()->AnswerQuestion(true);
    return driver_.WaitForScreen("UIMainMenu") &&
           driver_.WaitUntil(
               "the menu's opening move", [] { return UIMainMenu::isMenuDoneTransition.Value(); },
               10) &&
           Settle(0.5);
  }
  /// A first visit: the seasonal message greets the player, who accepts it.
  bool EventMessage() { return driver_.WaitForScreen("UIEventMessage") && Settle(0.6); }
  bool AcceptEventMessage() {
    return driver_.Click("UIEventMessage/Panel/Accept Button") && MenuOnTop() &&
           driver_.WaitUntil(
               "the online buttons", [&] { return driver_.FindShown("UIMainMenu/Rewards"); }, 20) &&
           Settle(0.5);
  }
  bool Open(const std::string& button, const std::string& screen) {
    return driver_.Click(button) && driver_.WaitForScreen(screen) && Settle(0.6);
  }
  bool StartLevel(const std::string& button) {
    Handle<Ragdoll> before(Ragdoll::Find());
    return driver_.Click(button) && driver_.WaitForScreen("UILevelHUD") && ReadyRagdoll(before) &&
           Settle(1.0);
  }
  bool BackToMenu(const std::string& button) {
    return driver_.Click(button) && driver_.WaitForScreen("UIMainMenu") && Settle(1.0);
  }
  /// Back on the menu after every second level, the bundle offer greets the
  /// player half a second later: "Later" puts it away.
  bool OfferPutAway() {
    return Settle(1.0) &&
           // The offer's objects stay active once it has closed: ask for the screen.
           (!driver_.IsShown("UIBundleOffer") || driver_.Click("UIBundleOffer/Box/Close Button")) &&
           MenuOnTop();
  }
  bool Result(const std::string& screen) { return driver_.WaitForScreen(screen) && Settle(1.5); }

  /// Presses the result screen's Replay button and waits until the replayed
  /// ragdoll has flown for half a second.
  bool Replay(const std::string& screen) {
    ShotReplayDirector& director = ServiceLocator::Locate<ShotReplayDirector>();
    const auto& shot = ServiceLocator::Locate<ShotReplays>().last();
    if (!shot || shot->pointer.empty()) return false;
    const size_t frame = size_t(shot->pointer.back().frame) + 30;
    return driver_.Click(screen + "/Panel/Replay Button") && director.active() &&
           driver_.WaitForScreen(ShotReplayDirector::kOverlay, 2) &&
           driver_.WaitUntil("the replay in flight",
                             [&] { return !director.active() || director.frame() >= frame; }, 20) &&
           director.active();
  }
  bool WatchBest() {
    ShotReplayDirector& director = ServiceLocator::Locate<ShotReplayDirector>();
    const ShotRecording* best = ServiceLocator::Locate<ShotReplays>().Best(0);
    if (!best || best->pointer.empty()) return false;
    const size_t frame = size_t(best->pointer.back().frame) + 30;
    return Settle(0.5) && driver_.Click("UIChallenges/Panel/Scroll/Content/Challenge 1/Watch Button") &&
           driver_.WaitForScreen(ShotReplayDirector::kOverlay, 20) &&
           driver_.WaitUntil("the best shot in flight",
                             [&] { return !director.active() || director.frame() >= frame; }, 20) &&
           director.active();
  }
  bool ReplayDone(const std::string& screen) {
    ShotReplayDirector& director = ServiceLocator::Locate<ShotReplayDirector>();
    return driver_.WaitUntil("the replay's end", [&] { return !director.active(); }, 40) &&
           driver_.WaitForScreen(screen, 2) && Settle(0.3);
  }

  bool ShopTab(const std::string& tab) {
    return driver_.Click("UIShop/Panel/" + tab + " Tab") && Settle(0.4);
  }
  /// Waits for the store, then presses a coin pack: the store's dialogue opens.
  bool StoreDialog(const std::string& entry) {
    Purchaser* purchaser = Purchaser::Instance();
    return driver_.WaitUntil(
               "the store", [&] { return purchaser->InitializationDone().Value(); }, 10) &&
           driver_.Click(entry) &&
           driver_.WaitUntil(
               "the store's dialogue", [&] { return driver_.FindShown(kStoreDialog) != nullptr; },
               5) &&
           Settle(0.3);
  }
  bool StoreBuy(const std::string& popup) {
    return driver_.Click(std::string(kStoreDialog) + "/Button0") &&
           driver_.WaitUntil(
               "the received pop-up", [&] { return driver_.FindShown(popup) != nullptr; }, 5) &&
           Settle(0.4);
  }
  bool SkinConfirm(const std::string& skin) {
    return driver_.Click("UIShop/Bundle Popups/Coins Received/Box/OK Button") && ShopTab("Skins") &&
           driver_.Click("UIShop/Panel/Skins/Scroll/Content/" + skin) &&
           driver_.WaitUntil(
               "the confirmation",
               [&] { return driver_.FindShown("UIShop/Confirm Popup") != nullptr; }, 5) &&
           Settle(0.3);
  }
  bool SkinWorn() {
    Player& player = ServiceLocator::Locate<Player>();
    int32_t before = player.EquippedSkinID().Value();
    return driver_.Click("UIShop/Confirm Popup/Box/Yes Button") &&
           driver_.WaitUntil(
               "the skin worn", [&] { return player.EquippedSkinID().Value() != before; }, 5) &&
           Settle(0.4);
  }
  bool PowerupQuantity(const std::string& powerup) {
    return ShopTab("Powerups") &&
           driver_.Click("UIShop/Panel/Powerups/Scroll/Content/" + powerup) &&
           driver_.WaitUntil(
               "the quantity pop-up",
               [&] { return driver_.FindShown("UIShop/Powerup Popup") != nullptr; }, 5) &&
           Settle(0.3);
  }
  bool PowerupBought(PowerupType type) {
    Player& player = ServiceLocator::Locate<Player>();
    int32_t before = player.GetOwnedCount(type);
    return driver_.Click("UIShop/Powerup Popup/Box/OK Button") &&
           driver_.Click("UIShop/Confirm Popup/Box/Yes Button") &&
           driver_.WaitUntil(
               "the powerup bought", [&] { return player.GetOwnedCount(type) > before; }, 5) &&
           Settle(0.4);
  }

  /// Waits for a ragdoll ready to launch that is not `before`.
  bool ReadyRagdoll(const Handle<Ragdoll>& before) {
    return driver_.WaitUntil(
        "a ragdoll ready to launch",
        [&] {
          Ragdoll* r = Ragdoll::Find();
          if (!r || r == before.Get() || r->hasLaunched || r->IsInCannon) return false;
          ragdoll_ = r;
          return true;
        },
        20);
  }
  /// Holds a drag with the arrow showing.
  bool Hold(Vec2 drag) {
    Ragdoll* r = ragdoll_.Get();
    if (!r) return false;
    Vec3 anchor = r->AnchorPoint();
    from_ = Vec2{anchor.x, anchor.y};
    to_ = from_ + drag;
    if (!driver_.WaitForClear(from_)) return false;
    driver_.Drag(from_, to_, 0.25, false);
    driver_.Frames(2);
    return true;
  }
  bool Aim(int challengeIndex) {
    auto win = KnownShots::ChallengeWin(challengeIndex);
    if (!win) return Fail("a stored winning drag for level " + std::to_string(challengeIndex + 1));
    return Hold(win->drag);
  }
  bool AimEndless() { return Hold(KnownShots::kFirstEndlessHoop); }
  bool Release() {
    driver_.Release(to_);
    driver_.Seconds(0.7);
    return true;
  }
  bool Scored() {
    Endless& run = ServiceLocator::Locate<Endless>();
    return driver_.WaitUntil(
               "a point", [&] { return run.Points.Value() == 1; }, 10) &&
           Settle(0.3);
  }
  /// One shot that falls short; `lost` lives are gone after it.
  bool Miss(int lost) {
    Handle<Ragdoll> before = ragdoll_;
    if (!ReadyRagdoll(before) || !Hold(KnownShots::kShortHop)) return false;
    Release();
    return driver_.WaitUntil(
        "a life lost", [&] { return Endless::Tries.Value() == Endless::kFullTries - lost; }, 10);
  }
  /// The console over the level: a line of the game's own, an engine error
  /// (a screen that does not exist) expanded to show where it came from.
  bool DevConsole() {
    MDebug::LogFormat(Color(0.4f, 0.9f, 0.6f), "tour: level {0} is on", 1);
    ServiceLocator::Locate<UIManager>().Open("UINoSuchScreen", false);
    const auto& logs = MDebug::Logs();
    if (logs.empty() || !logs.back().isError) return Fail("an error entry in the console");
    MDebug::Instance()->ToggleEntry(logs.back());
    MDebug::Instance()->showInspector = true;
    return Settle(0.3);
  }
  /// The console folded away (so it covers no drag), then the C key.
  bool DevCheats() {
    MDebug::Instance()->showInspector = false;
    MDebug::Instance()->Fold();
    InputSystem* input = Engine::Get().GetSystem<InputSystem>();
    if (!input) return Fail("an input system");
    input->KeyDown(Key::C);
    driver_.Frames(1);
    input->KeyUp(Key::C);
    return driver_.WaitForScreen("UICheats") && Settle(0.5);
  }
  bool DevCheatsUsed() {
    return driver_.Click("UICheats/Panel/Buttons/Add 1000 Coins") &&
           driver_.Click("UICheats/Panel/Close Button") && driver_.WaitForScreen("UILevelHUD") &&
           Settle(0.3);
  }
  // The shop on a first visit: its tutorial leads to the first powerup, free.
  static constexpr const char* kShopFirstPowerup = "UIShop/Panel/Powerups/Scroll/Content/Preview";
  static constexpr const char* kShopPopup = "UIShop/Powerup Popup";
  static constexpr const char* kShopConfirm = "UIShop/Confirm Popup";
  static bool Shown(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = Engine::Get().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root != nullptr;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t && t->gameObject().activeInHierarchy();
  }
  bool ShopTutorial() {
    return Open("UIMainMenu/Shop Button", "UIShop") &&
           driver_.WaitUntil(
               "the shop tutorial's card", [] { return Shown("Tutorial Shop/Canvas/Card"); }, 5) &&
           Settle(0.5);
  }
  bool ShopClickShows(const std::string& button, const std::string& shown) {
    return driver_.Click(button) &&
           driver_.WaitUntil(
               shown, [&] { return Shown(shown); }, 5) &&
           Settle(0.5);
  }
  bool ShopBought() {
    Player& player = ServiceLocator::Locate<Player>();
    return driver_.Click(kShopConfirm + std::string("/Box/Yes Button")) &&
           driver_.WaitUntil(
               "tutorial 1 seen", [&] { return player.IsTutorialSeen(1); }, 5) &&
           Settle(1.2);
  }
  // With the powerup from the shop, the level points at its HUD button and
  // pauses until it is used.
  bool PowerupTutorial() {
    return driver_.WaitUntil(
               "the powerup tutorial's card", [] { return Shown("Tutorial Powerup/Canvas/Card"); },
               5) &&
           Settle(0.5);
  }
  bool PowerupUsed() {
    Player& player = ServiceLocator::Locate<Player>();
    return driver_.Click("UILevelHUD/Powerups/Powerup Trajectory") &&
           driver_.WaitUntil(
               "tutorial 2 seen", [&] { return player.IsTutorialSeen(2); }, 5) &&
           Settle(0.5);
  }
  bool Wheel(const std::string& scroll, float notches) {
    return driver_.Wheel(scroll, notches) && Settle(0.3);
  }
  /// Back on the menu from wherever the tour stands, the ring shown on Play.
  bool KeyboardMenu() {
    // A result screen's Escape leads to the menu.
    UIScreen* top = ServiceLocator::Locate<UIManager>().TopScreen();
    const std::string name = top ? top->gameObject().name() : "";
    for (const char* result : {"UISuccess", "UIFailure", "UIFailureChallenge", "UIFoul"})
      if (name == result && !KeyTo(hf::Key::Escape, "UIMainMenu")) return false;
    // The bundle offer may greet the return: Escape puts it away.
    if (!Settle(1.0)) return false;
    if (driver_.FindShown("UIBundleOffer/Box")) driver_.PressKey(hf::Key::Escape);
    if (!MenuOnTop()) return false;
    // The mouse moved last, so the first Tab shows the ring where the
    // focus starts: on Play.
    auto& input = Engine::Get().GetOrCreateSystem<InputSystem>();
    input.PointerMove(InputSystem::kMouse, {2, 2});
    driver_.Frames(1);
    driver_.PressKey(hf::Key::Tab);
    return Settle(0.5);
  }
  /// Enter on the list's first entry starts level 1; the arrows aim up and
  /// to the right, held long enough for the aim to move on by itself.
  bool KeyboardAim() {
    Handle<Ragdoll> before(Ragdoll::Find());
    driver_.PressKey(hf::Key::Return);
    if (!driver_.WaitForScreen("UILevelHUD") || !ReadyRagdoll(before) || !Settle(1.0)) return false;
    auto& input = Engine::Get().GetOrCreateSystem<InputSystem>();
    input.KeyDown(hf::Key::Right);
    input.KeyDown(hf::Key::Up);
    driver_.Seconds(0.8);
    input.KeyUp(hf::Key::Up);
    driver_.Seconds(0.3);
    input.KeyUp(hf::Key::Right);
    driver_.Frames(2);
    Ragdoll* r = ragdoll_.Get();
    return (r && r->isDragging) || Fail("the ragdoll aimed by the arrow keys");
  }
  /// Escape resumes; Space throws the aim that waited under the pause screen.
  bool KeyboardThrow() {
    if (!KeyTo(hf::Key::Escape, "UILevelHUD")) return false;
    driver_.PressKey(hf::Key::Space);
    driver_.Seconds(0.7);
    Ragdoll* r = ragdoll_.Get();
    return (r && r->hasLaunched) || Fail("the keyboard throw");
  }
  bool KeyTo(hf::Key key, const std::string& screen) {
    driver_.PressKey(key);
    return driver_.WaitForScreen(screen) && Settle(1.0);
  }
  /// Picks German in the open settings screen's language list.
  bool German() { return PickLanguage("Deutsch"); }
  /// Picks the language listed as `name` in the open settings screen's list.
  bool PickLanguage(const std::string& name) {
    GameObject* list = driver_.FindShown("UISettings/Popup/Language");
    auto* dropdown = list ? list->GetComponent<ui::Dropdown>() : nullptr;
    if (!dropdown) return Fail("language list on the settings screen");
    for (size_t i = 0; i < dropdown->options.size(); ++i)
      if (dropdown->options[i].text == name) {
        dropdown->SetValue(int(i));
        return Settle(0.5);
      }
    return Fail(name + " among the languages");
  }
  /// The main menu is the top screen again.
  bool MenuOnTop() {
    return driver_.WaitUntil(
        "the main menu on top",
        [] {
          UIScreen* top = ServiceLocator::Locate<UIManager>().TopScreen();
          return top && top->gameObject().name() == "UIMainMenu";
        },
        10);
  }
  bool ShownAfter(const std::string& path, double seconds = 5) {
    return driver_.WaitUntil(
               path + " shown", [&] { return driver_.FindShown(path) != nullptr; }, seconds) &&
           Settle(0.6);
  }
  bool OverlayShown() {
    return driver_.WaitUntil(
        "a sandbox overlay", [] { return SandboxOverlays::AnyOpen(PlatformServices::Get()); }, 10);
  }
  /// Waits until the game is online with an advertisement to show, then presses `button`:
  /// the sandbox advertisement covers the screen.
  bool StartAdvertisement(const std::string& button) {
    return driver_.WaitUntil(
               "online with an advertisement ready",
               [] {
                 return BackendChecker::hasInternet && AdsMediation::IsRewardedAdsReady.Value();
               },
               20) &&
           driver_.Click(button) && OverlayShown() && Settle(1.5);
  }
  /// Sits through the advertisement's countdown and closes it, as a player earning the reward.
  bool FinishAdvertisement() {
    auto* ads = PlatformServices::Get().Sandbox<SandboxAdsMediationClient>();
    return ads &&
           driver_.WaitUntil(
               "the advertisement's reward", [ads] { return ads->rewardApproved(); }, 15) &&
           driver_.Click("SandboxOverlayScreen/Backdrop/Panel/Button0") && Settle(0.5);
  }
  /// Wins the first level still short of three stars (level 2 after the challenge part, level 1
  /// on its own) with two, so that the third is left to earn.
  bool TwoStarWin() {
    Player& player = ServiceLocator::Locate<Player>();
    int level = 0;
    while (level < 2 && player.IsStarAcquired(level, 2)) ++level;
    return StartLevel("UIChallenges/Panel/Scroll/Content/Challenge " + std::to_string(level + 1)) &&
           AimForStars(level, 2) && Release() && Result("UISuccess");
  }
  /// Holds the stored drag that wins level `challengeIndex` with `star` stars.
  bool AimForStars(int challengeIndex, int32_t star) {
    auto stored = LevelShots::Load();
    auto config = Resources::LoadConfig<ChallengeConfig>();
    if (!stored || !config || challengeIndex >= int(config->Challenges().size()))
      return Fail("stored drags");
    const LevelShots::Level* level = stored->Find(config->Challenges()[challengeIndex].scene);
    const LevelShots::Shot* shot = level ? level->ForStar(star) : nullptr;
    if (!shot) return Fail("stored " + std::to_string(star) + "-star drag");
    return Hold(shot->drag);
  }
  /// The loopback endpoint goes down; the game notices within a probe or two and hides the
  /// success screen's advertisement offers.
  bool GoOffline() {
    endpoint_.Stop();
    return driver_.WaitUntil(
        "the game offline, its advertisement offers hidden",
        [&] {
          return !BackendChecker::hasInternet && !driver_.FindShown("UISuccess/Panel/Ad Buttons");
        },
        20);
  }
  bool Settle(double seconds) {
    driver_.Seconds(seconds);
    return true;
  }
  bool Fail(const std::string& what) {
    HF_LOG_ERROR("tour: no {}", what);
    return false;
  }

  void Shot(const std::string& name) {
    char file[128];
    std::snprintf(file, sizeof file, "%02d-%s.png", ++count_, name.c_str());
    pending_ = (dir_ / file).string();
    driver_.Frames(1);
  }
  void Write() {
    Image image;
    if (render_.ReadPixels(image) && image.WritePng(pending_))
      HF_LOG_MESSAGE("tour: wrote {}", pending_);
    else
      HF_LOG_ERROR("tour: could not write {}", pending_);
    if (simulate_ && !image.empty()) {
      const std::filesystem::path shot(pending_);
      for (const auto& p :
           CvdCommand::WriteSimulations(image, shot.parent_path(), shot.stem().string()))
        HF_LOG_MESSAGE("tour: wrote {}", p.string());
    }
    pending_.clear();
  }

  PlayDriver driver_;
  LoopbackEndpoint& endpoint_;
  RenderSystem& render_;
  std::filesystem::path dir_;
  std::string only_;
  bool dev_ = false;
  std::string pending_;
  bool simulate_ = false;  // the next screenshot is also written under each deficiency
  int count_ = 0;
  Handle<Ragdoll> ragdoll_;
  Vec2 from_, to_;
};

}  // namespace

int TourCommand::Run(int argc, char** argv) {
  std::string dir, only;
  int width = 1280, height = 720;
  bool dev = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--dev") == 0) {
      dev = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      auto size = app::ParseSize(argv[++i]);
      if (!size) {
        std::fprintf(stderr, "hoopfling tour: --size takes WIDTHxHEIGHT, for example 1280x720\n%s",
                     kUsage);
        return 2;
      }
      std::tie(width, height) = *size;
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "challenge") == 0 ||
                std::strcmp(argv[i + 1], "endless") == 0 ||
                std::strcmp(argv[i + 1], "rewards") == 0 ||
                std::strcmp(argv[i + 1], "german") == 0 ||
                std::strcmp(argv[i + 1], "holdable") == 0 ||
                std::strcmp(argv[i + 1], "keyboard") == 0)) {
      only = argv[++i];
    } else if (dir.empty() && argv[i][0] != '-') {
      dir = argv[i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Every line of the tour's log goes to the data folder's log file, as in a
  // game run; a refused command line leaves the folder alone.
  Log::OpenFile(DataDirectory::PathOf("hoopfling.log").string());
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    HF_LOG_ERROR("tour: cannot make the folder {}: {}", dir, ec.message());
    return 1;
  }

  WindowSettings ws;
  ws.width = width;
  ws.height = height;
  ws.vsync = false;  // frames are virtual; no need to wait for the display
  ws.resizable = false;
  auto window = Window::Create(ws);
  if (!window) {
    HF_LOG_ERROR("tour needs a display (try xvfb-run -a -s \"-screen 0 {}x{}x24\")", width, height);
    return 1;
  }
  // The tour's own stand-in for the internet, so the online paths show; it
  // goes down for the last step.
  LoopbackEndpoint endpoint;
  if (!endpoint.Start()) {
    HF_LOG_ERROR("tour: no loopback port for the connectivity endpoint");
    return 1;
  }
  GameRandom::Seed(1);  // the same hoops as the end-to-end tests
  GameRandom::FixRunSeeds(1);
  Engine engine;
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  if (!render.AttachWindow(*window)) return 1;
  if (dev && !engine.GetOrCreateSystem<DebugGui>().AttachWindow(*window)) return 1;
  game::InitializeGame();
  if (dev) game::EnableDeveloperTools();
  game::StartGame();
  Runner runner(engine);
  Tour tour(engine, runner, *window, render, dir, width, height, only, dev, endpoint);
  engine.scenes().LoadSceneAsync("Launcher", LoadSceneMode::Single);
  int rc = tour.Run();
  game::OnApplicationQuit();
  return rc;
}

}  // namespace hf
