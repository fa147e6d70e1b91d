#include "app/TourCommand.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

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
#include "game/GameModule.h"
#include "game/core/PowerupType.h"
#include "game/core/ServiceLocator.h"
#include "game/devtools/KnownShots.h"
#include "game/devtools/MDebug.h"
#include "game/devtools/PlayDriver.h"
#include "game/endless/Endless.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/Ragdoll.h"
#include "game/player/Player.h"
#include "game/services/Purchaser.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"

namespace hf {

namespace {

constexpr const char* kStoreDialog = "SandboxOverlayScreen/Backdrop/Panel";

constexpr const char* kUsage =
    "usage: hoopfling tour OUTDIR [--size WIDTHxHEIGHT] [--only challenge|endless] [--dev]\n";

// The tour as one list of steps; each returns false when what it waited for
// did not come, and the driver's failure() says what that was.
class Tour {
 public:
  Tour(Engine& engine, Runner& runner, Window& window, RenderSystem& render,
       std::filesystem::path dir, int width, int height, std::string only, bool dev)
      : driver_(engine, runner, width, height),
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
      const char* part = nullptr;  ///< "challenge" or "endless"; null: always played
      bool dev = false;            ///< played only with --dev (the developer tools)
    };
    const Step steps[] = {
        {"dev-question", [&] { return driver_.WaitForScreen("UIMainMenu"); }, nullptr, true},
        {"main-menu", [&] { return MainMenu(); }},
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
        {"level-1", [&] { return StartLevel("UIChallenges/Panel/Scroll/Content/Challenge 1"); },
         "challenge"},
        {"dev-console", [&] { return DevConsole(); }, "challenge", true},
        {"dev-cheats", [&] { return DevCheats(); }, "challenge", true},
        {"dev-cheats-used", [&] { return DevCheatsUsed(); }, "challenge", true},
        {"aim", [&] { return Aim(0); }, "challenge"},
        {"flight", [&] { return Release(); }, "challenge"},
        {"success", [&] { return Result("UISuccess"); }, "challenge"},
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
        {"endless", [&] { return StartLevel("UIMainMenu/Buttons/Endless Button"); }, "endless"},
        {"endless-aim", [&] { return AimEndless(); }, "endless"},
        {"endless-flight", [&] { return Release(); }, "endless"},
        {"endless-scored", [&] { return Scored(); }, "endless"},
        {"endless-miss", [&] { return Miss(1); }, "endless"},
        {"endless-last-life", [&] { return Miss(2) && Miss(3); }, "endless"},
        {"endless-failure", [&] { return Result("UIFailure"); }, "endless"},
        {"menu-again", [&] { return BackToMenu("UIFailure/Panel/Menu Button"); }, "endless"},
    };
    for (const Step& step : steps) {
      if (step.part && !only_.empty() && only_ != step.part) continue;
      if (step.dev && !dev_) continue;
      if (!step.play()) {
        HF_LOG_ERROR("tour: step {} failed: waited for {}", step.name, driver_.failure());
        Shot(std::string(step.name) + "-failed");
        return 1;
      }
      Shot(step.name);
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
  bool Result(const std::string& screen) { return driver_.WaitForScreen(screen) && Settle(1.5); }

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
    pending_.clear();
  }

  PlayDriver driver_;
  RenderSystem& render_;
  std::filesystem::path dir_;
  std::string only_;
  bool dev_ = false;
  std::string pending_;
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
    if (std::strcmp(argv[i], "--dev") == 0) {
      dev = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fputs(kUsage, stderr);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "challenge") == 0 ||
                std::strcmp(argv[i + 1], "endless") == 0)) {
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
  GameRandom::Seed(1);  // the same hoops as the end-to-end tests
  Engine engine;
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  if (!render.AttachWindow(*window)) return 1;
  if (dev && !engine.GetOrCreateSystem<DebugGui>().AttachWindow(*window)) return 1;
  game::InitializeGame();
  if (dev) game::EnableDeveloperTools();
  game::StartGame();
  Runner runner(engine);
  Tour tour(engine, runner, *window, render, dir, width, height, only, dev);
  engine.scenes().LoadSceneAsync("Launcher", LoadSceneMode::Single);
  int rc = tour.Run();
  game::OnApplicationQuit();
  return rc;
}

}  // namespace hf
