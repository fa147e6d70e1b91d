// The service locator (one instance, stored before Initialize, re-entrant),
// the resource locator (one look-up per type, misses included), and the game
// context that holds both and the run-wide values: a new engine, a new game.
#include <gtest/gtest.h>

#include <vector>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/PerRun.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"

namespace hf {
namespace {

// Checks how long services, configuration assets and run-wide values live: from their first
// request until their engine goes. The small services below append to this shared list as they are
// built, initialised or destroyed, and the tests compare it with the expected order, clearing it
// first so that entries from earlier tests do not count. The fixtures hold an Engine for the whole
// test, while the context tests create and drop engines themselves or do without one.
std::vector<const char*> calls;

struct Helper : IService {
  Helper() { calls.push_back("Helper()"); }
};

// Initialize reaches back into the locator: for itself (must get this very
// instance, not yet initialised) and for another service.
struct Reentrant : IInitializableService {
  int initializeCount = 0;
  bool sawSelfUninitialised = false;
  Reentrant() { calls.push_back("Reentrant()"); }
  void Initialize() override {
    calls.push_back("Initialize");
    Reentrant& self = ServiceLocator::Locate<Reentrant>();
    // True only if the locator had stored this instance before calling Initialize and the count
    // below has not gone up yet. A locator that stored it afterwards would have to build a second
    // one here.
    sawSelfUninitialised = &self == this && initializeCount == 0;
    ServiceLocator::Locate<Helper>();
    ++initializeCount;
  }
};

class ServiceLocatorTest : public testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  Engine engine;
};

TEST_F(ServiceLocatorTest, OneInstanceInitialisedOnceEvenWhenInitializeLocatesItself) {
  EXPECT_EQ(ServiceLocator::Find<Reentrant>(), nullptr) << "Find creates nothing";
  Reentrant& first = ServiceLocator::Locate<Reentrant>();
  Reentrant& second = ServiceLocator::Locate<Reentrant>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(ServiceLocator::Find<Reentrant>(), &first);
  EXPECT_EQ(first.initializeCount, 1);
  EXPECT_TRUE(first.sawSelfUninitialised);
  EXPECT_EQ(calls, (std::vector<const char*>{"Reentrant()", "Initialize", "Helper()"}));
  ServiceLocator::Locate<Helper>();
  // Locating the helper again adds no entry, so it was not built a second time.
  EXPECT_EQ(calls.size(), 3u) << "the helper made inside Initialize is the one kept";
}

// The default of 1 differs from the fixture's 4, so reading 4 shows that the file was loaded.
struct DemoConfig {
  int speed = 1;
  static void Describe(TypeBuilder<DemoConfig>& t) { t.Field("speed", &DemoConfig::speed); }
};
struct AbsentConfig {
  int speed = 1;
  static void Describe(TypeBuilder<AbsentConfig>& t) { t.Field("speed", &AbsentConfig::speed); }
};

class ResourceLocatorTest : public testing::Test {
 protected:
  void SetUp() override { Resources::AddSearchRoot(HF_TEST_DIR "/game/core/fixtures"); }
  // Search roots and cache outlast a test, so both are cleared to keep the fixtures out of later
  // ones.
  void TearDown() override {
    Resources::ClearSearchRoots();
    Resources::ClearCache();
  }
  Engine engine;
};

TEST_F(ResourceLocatorTest, FindsTheAssetByItsSimpleTypeNameAndKeepsIt) {
  const DemoConfig* first = ResourceLocator::Locate<DemoConfig>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->speed, 4);
  EXPECT_EQ(ResourceLocator::Locate<DemoConfig>(), first);
}

TEST_F(ResourceLocatorTest, AMissingAssetIsLookedForOnce) {
  // The error is expected, so it is kept off stderr while LogCapture still counts it. The checks
  // before the switch back are EXPECTs, which do not return early and leave the log quiet.
  Log::SetStderrEnabled(false);
  LogCapture log;
  EXPECT_EQ(ResourceLocator::Locate<AbsentConfig>(), nullptr);
  EXPECT_EQ(ResourceLocator::Locate<AbsentConfig>(), nullptr);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "AbsentConfig"), 1)
      << "the second request must not ask the resource store again";
}

// Destroyed newest first; a destructor that locates a service still gets one.
struct Early : IService {
  ~Early() override { calls.push_back("~Early"); }
};
struct Late : IService {
  ~Late() override {
    calls.push_back("~Late");
    // Runs while the services are being torn down: the locator must still build the helper and
    // then dispose of it too.
    ServiceLocator::Locate<Helper>();
  }
};

// Declared once for the process, but the value belongs to the current run: it starts at 5 and
// becomes 7 below, and the next engine sees 5 again.
PerRun<int> runCounter{5};
PerRun<std::string> runLabel;

TEST(GameContextTest, ANewEngineStartsTheGameAfresh) {
  Resources::AddSearchRoot(HF_TEST_DIR "/game/core/fixtures");
  calls.clear();
  const DemoConfig* asset = nullptr;
  {
    Engine engine;
    ServiceLocator::Locate<Early>();
    ServiceLocator::Locate<Late>();
    asset = ResourceLocator::Locate<DemoConfig>();
    ASSERT_NE(asset, nullptr);
    *runCounter += 2;
    *runLabel = "first";
    EXPECT_EQ(*runCounter, 7);
    // Cleared just before the engine goes, so the list compared below holds only what its
    // destruction adds.
    calls.clear();
  }
  EXPECT_EQ(calls, (std::vector<const char*>{"~Late", "Helper()", "~Early"}))
      << "newest first, and what a destructor locates goes with the rest";
  EXPECT_EQ(GameContext::TryGet(), nullptr);
  EXPECT_EQ(ServiceLocator::Find<Early>(), nullptr) << "without an engine there is none";

  Engine engine;
  // This check and the Find after it have to come before *runCounter, whose first use creates the
  // context.
  EXPECT_EQ(GameContext::TryGet(), nullptr) << "made on first request, not before";
  EXPECT_EQ(ServiceLocator::Find<Early>(), nullptr);
  EXPECT_EQ(*runCounter, 5) << "the declared start value again";
  EXPECT_EQ(*runLabel, "");
  EXPECT_NE(GameContext::TryGet(), nullptr);
  const DemoConfig* again = ResourceLocator::Locate<DemoConfig>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->speed, 4) << "looked up again in the new run";
  // There is no fixture to tidy up here, so the test removes its search root and cached assets
  // itself.
  Resources::ClearSearchRoots();
  Resources::ClearCache();
}

// EXPECT_DEATH runs each statement in a child process and matches the text against its stderr, so
// the test itself lives on. No Engine may exist at this point.
TEST(GameContextDeathTest, LocatingWithoutAnEngineStopsWithAMessage) {
  EXPECT_DEATH(ServiceLocator::Locate<Helper>(), "no Engine");
  EXPECT_DEATH((void)*runCounter, "no Engine");
}

}  // namespace
}  // namespace hf
