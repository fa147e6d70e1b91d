// The shipped levels: the challenge list is well formed, every stored
// winning drag (the challenge levels' and the demonstration levels') still
// wins its star value (one shot per star per level, through the shot
// simulator, with its tap where a barrel waits for one), and the search's
// verdicts on made-up outcomes (a wide win passes, a lucky 3-star point or a
// missing star fails, a tapped win must survive an early or late tap) and on
// a curve that gets easier within a block.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/devtools/LevelSearch.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/LevelShots.h"
#include "game/player/Player.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {
namespace {

// One shot in a child process with a player record of its own (a folder
// `dir`), as `hoopfling sim` plays it for a new player: what earlier shots
// left in the record (a powerup picked up, tutorials seen) must not decide
// whether a stored drag wins. The child hands back the shot's JSON line; a
// child that dies gives an empty object.
Json RunInOwnProcess(const ShotOptions& o, const std::filesystem::path& dir) {
  int fds[2];
  if (pipe(fds) != 0) return Json::object();
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::filesystem::create_directories(dir);
    setenv("HOOPFLING_DATA_DIR", dir.c_str(), 1);
    SettingsStore::Reopen();
    const std::string line = ShotSimulator::Run(o).ToJson() + "\n";
    ssize_t written = write(fds[1], line.data(), line.size());
    _exit(written == ssize_t(line.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; pid > 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  Json out = Json::parse(text, nullptr, false);
  return out.is_object() ? out : Json::object();
}

class ShippedLevels : public DataFolderTest {
 protected:
  void SetUp() override { SettingsStore::Reopen(); }
};

TEST_F(ShippedLevels, ListRisesGentlyAndEveryLevelHasItsScene) {
  auto config = Resources::LoadConfig<ChallengeConfig>();
  ASSERT_TRUE(config);
  const auto& levels = config->Challenges();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels[0].starsRequired, 0) << "the first level must be open from the start";
  std::set<std::string> scenes;
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_TRUE(Resources::Exists("scenes/" + levels[i].scene + ".json")) << levels[i].scene;
    // The success screen hands out rewards on every twentieth level only: a
    // reward anywhere else would be promised and never given.
    const auto& c = levels[i];
    const bool rewarded = c.hasPowerup || c.hasSkin || c.hasTrail;
    EXPECT_EQ(rewarded, (i + 1) % 20 == 0) << c.scene << ": rewards belong to every 20th level";
    EXPECT_TRUE(scenes.insert(levels[i].scene).second) << levels[i].scene << " is listed twice";
    if (i == 0) continue;
    int rise = levels[i].starsRequired - levels[i - 1].starsRequired;
    // Never more than the stars the level before can give, never falling.
    EXPECT_GE(rise, 0) << levels[i].scene;
    EXPECT_LE(rise, 3) << levels[i].scene;
    EXPECT_LE(levels[i].starsRequired, int(3 * i)) << levels[i].scene << " needs more stars "
                                                   << "than the levels before it give";
  }
}

TEST_F(ShippedLevels, StoredDragsStillWinEveryStarValue) {
  auto config = Resources::LoadConfig<ChallengeConfig>();
  ASSERT_TRUE(config);
  std::optional<LevelShots> stored = LevelShots::Load();
  ASSERT_TRUE(stored) << LevelShots::kFile << " is missing: run hoopfling validate-levels --write";
  // Every listed level has its drags; every stored scene, listed or not (the
  // demonstration levels), is replayed.
  for (const ChallengeConfig::Challenge& c : config->Challenges())
    EXPECT_TRUE(stored->Find(c.scene)) << c.scene << " has no stored drags";
  for (const LevelShots::Level& level : stored->levels) {
    EXPECT_TRUE(Resources::Exists("scenes/" + level.scene + ".json")) << level.scene;
    for (int star = 1; star <= 3; ++star) {
      const LevelShots::Shot* shot = level.ForStar(star);
      if (!shot) {
        ADD_FAILURE() << level.scene << " has no stored " << star << "-star drag";
        continue;
      }
      ShotOptions o;
      o.scene = level.scene;
      o.drag = shot->drag;
      o.tap = shot->tap;
      o.seconds = 8;
      const Json r = RunInOwnProcess(o, Dir() / (level.scene + std::to_string(star)));
      EXPECT_EQ(r.value("result", ""), "success") << level.scene << " " << star << " stars, drag "
                                                  << shot->drag.x << "," << shot->drag.y << ": "
                                                  << r.dump();
      EXPECT_EQ(r.value("hoop", -1), star) << level.scene << ": " << r.dump();
    }
  }
}

// A level with a tap-fired barrel is searched with taps, so its stored 3-star
// shot carries the tap that wins it; a level without one never does.
TEST_F(ShippedLevels, LevelsWithATapFiredBarrelStoreTheirTap) {
  auto config = Resources::LoadConfig<ChallengeConfig>();
  std::optional<LevelShots> stored = LevelShots::Load();
  ASSERT_TRUE(config && stored);
  int tapped = 0;
  for (const ChallengeConfig::Challenge& c : config->Challenges()) {
    const LevelShots::Level* level = stored->Find(c.scene);
    const LevelShots::Shot* three = level ? level->ForStar(3) : nullptr;
    if (!three) continue;  // reported by the replay test
    const bool hasTapBarrel = LevelSearch::HasTapBarrel(c.scene);
    tapped += hasTapBarrel;
    EXPECT_EQ(three->tap.has_value(), hasTapBarrel) << c.scene;
  }
  EXPECT_GT(tapped, 0) << "no challenge level uses a tap-fired barrel";
  EXPECT_FALSE(LevelSearch::HasTapBarrel("NoSuchLevel"));
}

// Made-up outcomes: each star value wins inside a disc of drags; a disc that
// needs the element is gone when the shot is played without it.
struct Disc {
  Vec2 centre;
  float radius;
  int star;
  const char* result = "success";
  bool needsElement = false;
  // A win through a tap-fired barrel: only taps in [tapFrom, tapTo] steps win
  // (tapFrom < 0: any tap, or none).
  int tapFrom = -1, tapTo = -1;
};

LevelSearch::Report Search(const std::vector<Disc>& discs,
                           const LevelShots::Level* stored = nullptr,
                           std::vector<std::string> element = {}, bool tapped = false) {
  LevelSearch::Settings s;
  s.step = 10;
  s.maxLength = 60;
  s.rings = {2, 4, 6};
  s.luckyRadius = 4;
  s.minTolerance3 = 4;
  s.minTolerance = 6;
  s.taps = {10, 20, 30, 40};
  s.tapTolerance = 3;
  auto play = [&](const std::vector<ShotOptions>& shots) {
    std::vector<ShotResult> out;
    for (const ShotOptions& o : shots) {
      ShotResult r;
      r.loaded = true;
      r.result = "failure";
      for (const Disc& d : discs) {
        const bool tapWins =
            d.tapFrom < 0 || (o.tap && *o.tap >= d.tapFrom && *o.tap <= d.tapTo);
        if ((o.drag - d.centre).Length() <= d.radius && !(d.needsElement && !o.without.empty()) &&
            tapWins) {
          r.result = d.result;
          r.opening = r.hoop = d.star;
        }
      }
      out.push_back(r);
    }
    return out;
  };
  LevelSearch search("Made", s, stored, std::move(element), tapped);
  search.TakeGrid(play(search.GridShots()));
  search.TakeProbes(play(search.ProbeShots()));
  search.TakeRefine(play(search.RefineShots()));
  search.TakeElement(play(search.ElementShots()));
  return search.report();
}

TEST(LevelSearchVerdict, WideWinsPassAndLuckOrGapsFail) {
  const Disc one{{-50, -10}, 12, 1}, two{{-20, -50}, 12, 2}, three{{-30, -30}, 12, 3};
  const Disc threeThroughElement{{-30, -30}, 12, 3, "success", true};
  struct Case {
    const char* what;
    std::vector<Disc> discs;
    std::vector<std::string> element;
    const char* problem;  // empty: the level passes
  };
  const Case cases[] = {
      {"every star value wide", {one, two, three}, {}, ""},
      {"3 stars only on one point", {one, two, {{-30, -30}, 0.5f, 3}}, {}, "3-star win is luck"},
      // The floor: 3 stars need 4 px all round, 1 and 2 stars 6 px.
      {"3 stars 2 px wide", {one, two, {{-29, -30}, 2.5f, 3}}, {}, "3-star win is luck"},
      {"3 stars 4 px wide", {one, two, {{-30, -30}, 5, 3}}, {}, ""},
      // A band of wins that the grid meets off its centre: refined, it passes.
      {"3 stars 5 px wide between grid points", {one, two, {{-34, -30}, 5.5f, 3}}, {}, ""},
      {"2 stars 4 px wide", {one, {{-20, -50}, 5, 2}, three}, {}, "2-star win is luck"},
      {"no 2-star drag", {one, three}, {}, "no 2-star win"},
      {"a foul is no win", {one, {{-20, -50}, 12, 2, "foul"}, three}, {}, "no 2-star win"},
      // The element check: without the named objects the 3-star hoop must be lost.
      {"3 stars only through the element", {one, two, threeThroughElement}, {"Pad"}, ""},
      {"3 stars without the element too", {one, two, three}, {"Pad"}, "won without the element"},
  };
  for (const Case& c : cases) {
    LevelSearch::Report r = Search(c.discs, nullptr, c.element);
    if (!*c.problem) {
      EXPECT_TRUE(r.ok()) << c.what << ": " << r.problem();
    } else {
      EXPECT_NE(r.problem().find(c.problem), std::string::npos) << c.what << ": " << r.problem();
    }
  }
}

TEST(LevelSearchVerdict, ChosenDragSitsInsideItsWinWithItsTolerance) {
  LevelSearch::Report r = Search({{{-50, -10}, 12, 1}, {{-20, -50}, 3, 2}, {{-30, -30}, 12, 3}});
  ASSERT_TRUE(r.stars[0].found && r.stars[1].found && r.stars[2].found);
  EXPECT_LE((r.stars[0].drag - Vec2{-50, -10}).Length(), 12 - 6);  // all rings up to 6 px inside
  EXPECT_EQ(r.stars[0].tolerance, 6);
  EXPECT_EQ(r.stars[1].tolerance, 2);  // a 3 px disc around a grid point: only the 2 px ring
  EXPECT_EQ(r.stars[2].tolerance, 6);
  // The winning area: the share of the grid's drags that win each value.
  EXPECT_GT(r.stars[0].area, 0);
  EXPECT_LT(r.stars[1].area, r.stars[0].area) << "the 3 px disc holds fewer grid drags";
}

TEST(LevelSearchVerdict, StoredDragsAreReplayed) {
  LevelShots::Level stored{"Made", {{1, {-50, -10}, 0, {}}, {3, {-10, -10}, 0, {}}}};
  LevelSearch::Report r =
      Search({{{-50, -10}, 12, 1}, {{-20, -50}, 12, 2}, {{-30, -30}, 12, 3}}, &stored);
  EXPECT_EQ(r.storedWins[0], std::optional<bool>(true));
  EXPECT_EQ(r.storedWins[1], std::nullopt);
  EXPECT_EQ(r.storedWins[2], std::optional<bool>(false));
}

TEST(LevelSearchVerdict, ATappedLevelIsSearchedInTimeAndStoresItsTap) {
  const Disc one{{-50, -10}, 12, 1}, two{{-20, -50}, 12, 2};
  // Wins from tap 25 to 45: the grid's tap 30 and 40 win, and 3 steps either way too.
  LevelSearch::Report wide = Search({one, two, {{-30, -30}, 12, 3, "success", false, 25, 45}},
                                    nullptr, {}, true);
  EXPECT_TRUE(wide.ok()) << wide.problem();
  ASSERT_TRUE(wide.stars[2].tap);
  EXPECT_TRUE(*wide.stars[2].tap == 30 || *wide.stars[2].tap == 40) << *wide.stars[2].tap;
  const LevelShots::Level shots = wide.ToShots();
  const LevelShots::Shot* stored = shots.ForStar(3);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->tap, wide.stars[2].tap);
  // Only the exact step wins: wide in drags, but luck in time.
  LevelSearch::Report exact = Search({one, two, {{-30, -30}, 12, 3, "success", false, 30, 30}},
                                     nullptr, {}, true);
  EXPECT_NE(exact.problem().find("3-star win is luck"), std::string::npos) << exact.problem();
  // Never tapped: a level without a tap-fired barrel gets no tap at all.
  LevelSearch::Report untapped = Search({one, two, {{-30, -30}, 12, 3}});
  EXPECT_FALSE(untapped.stars[2].tap);
}

TEST(LevelSearchVerdict, TheCurveMustNarrowWithinEachBlockOfFive) {
  auto reports = [](const std::vector<float>& areas) {
    std::vector<LevelSearch::Report> out(areas.size());
    for (size_t i = 0; i < areas.size(); ++i) out[i].stars[2].area = areas[i];
    return out;
  };
  struct Case {
    const char* what;
    std::vector<float> areas;
    std::vector<size_t> easier;
  };
  const Case cases[] = {
      {"narrowing, and wider again at a block's start", {.5f, .4f, .3f, .2f, .1f, .6f, .5f}, {}},
      {"equal areas do not count as easier", {.3f, .3f, .2f}, {}},
      {"the fifth level wider than the fourth", {.5f, .4f, .3f, .2f, .25f}, {4}},
      {"two in the second block", {.5f, .4f, .3f, .2f, .1f, .3f, .4f, .2f, .3f}, {6, 8}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelSearch::EasierThanBefore(reports(c.areas)), c.easier) << c.what;
}

TEST(StoredShots, ATapIsKeptAndABadOneSkipsItsShot) {
  const Json file = Json::parse(R"({"levels": [{"scene": "L", "shots": [
      {"star": 1, "drag": [-10, -20]},
      {"star": 2, "drag": [-30, -40], "tap": 45},
      {"star": 3, "drag": [-1, -1], "tap": -1},
      {"star": 3, "drag": [-1, -1], "tap": 1000000000},
      {"star": 3, "drag": [-1, -1], "tap": 2.5},
      {"star": 3, "drag": [-1, -1], "tap": "soon"}]}]})");
  LevelShots shots = LevelShots::FromJson(file);
  ASSERT_EQ(shots.levels.size(), 1u);
  const LevelShots::Level& level = shots.levels[0];
  ASSERT_EQ(level.shots.size(), 2u) << "every bad tap drops its shot";
  EXPECT_FALSE(level.shots[0].tap);
  EXPECT_EQ(level.shots[1].tap, std::optional<int32_t>(45));
  // Written and read again, the tap survives; a shot without one stays without.
  LevelShots again = LevelShots::FromJson(shots.ToJson());
  ASSERT_EQ(again.levels.size(), 1u);
  ASSERT_EQ(again.levels[0].shots.size(), 2u);
  EXPECT_FALSE(again.levels[0].shots[0].tap);
  EXPECT_EQ(again.levels[0].shots[1].tap, std::optional<int32_t>(45));
}

}  // namespace
}  // namespace hf::test
