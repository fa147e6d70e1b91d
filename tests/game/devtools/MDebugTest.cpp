// The log console headless: what it collects from the engine's log and from
// the game's own calls, the collapsed view's counts, the error pause and its
// time scale, the question of a development run, and the saved file.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "game/GameModule.h"
#include "game/devtools/Cheat.h"
#include "game/devtools/CheatListener.h"
#include "game/devtools/MDebug.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {
namespace {

// Feeds the console through the engine's log macros and through its own static calls, then checks
// the collected entries, the visible rows, the time scale and the saved file. The entries are
// reached through static calls while the console itself is a scene object, so SetUp clears both
// the log state and the singleton's registration. Lines from the main thread are listed at once,
// but those from a worker need a runner step first.
class MDebugTest : public DataFolderTest {
 protected:
  void SetUp() override {
    MDebug::ResetForTests();
    // Qualified to reach the singleton template's reset, which forgets the registered object, and
    // not MDebug's own reset.
    Singleton<MDebug>::ResetForTests();
  }
  void TearDown() override { MDebug::ResetForTests(); }

  // Instance makes the object when there is none, so the first call in a test also creates the
  // console.
  MDebug& Console() { return *MDebug::Instance(); }
  /// The listed messages, newest first, with counts when collapsed.
  std::vector<std::string> Listed() {
    // Copies the texts out, because the pointers refer to the console's own entries, which later
    // logging or clearing can change.
    std::vector<std::string> out;
    for (const MDebug::LogMessage* m : Console().VisibleEntries())
      out.push_back(Console().isCollapse ? m->logMessage + " x" + std::to_string(m->count)
                                         : m->logMessage);
    return out;
  }

  QuietLog quiet_;
  Engine engine;
  // Declared after the engine it refers to, so it is built later and destroyed earlier.
  Runner runner{engine};
};

TEST_F(MDebugTest, CollectsEngineWarningsAndErrorsAndTheGamesOwnLines) {
  // Called only for its side effect: the console has to exist to collect the engine's lines below.
  Console();
  HF_LOG_MESSAGE("plain line");
  HF_LOG_WARNING("a warning");
  HF_LOG_ERROR("an error");
  MDebug::Log("from the game");
  // A worker's line waits for the main thread's next frame.
  std::thread([] { HF_LOG_ERROR("from a worker"); }).join();
  // The worker has already been joined, so a count of 3 (the warning, the error and the game's
  // line) shows that its line is held back and not just late.
  EXPECT_EQ(MDebug::Logs().size(), 3u);
  runner.Step();

  const auto& logs = MDebug::Logs();
  ASSERT_EQ(logs.size(), 4u) << "plain engine lines are not collected";
  EXPECT_EQ(logs[0].logMessage, "<color=red>a warning</color>");
  EXPECT_TRUE(logs[0].isError) << "warnings take the error path";
  EXPECT_EQ(logs[1].logMessage, "<color=red>an error</color>");
  // Only the beginning is compared, since the rest depends on where the logging call stands in
  // this file.
  EXPECT_TRUE(logs[1].stackMessage.starts_with("<color=red>at tests/game/devtools/MDebugTest.cpp:"))
      << logs[1].stackMessage;
  EXPECT_EQ(logs[2].logMessage, "from the game");
  EXPECT_FALSE(logs[2].isError);
  EXPECT_TRUE(logs[2].stackMessage.starts_with(
      "MDebugTest: TestBody(at tests/game/devtools/MDebugTest.cpp:"))
      << logs[2].stackMessage;
  EXPECT_EQ(logs[3].logMessage, "<color=red>from a worker</color>");
  // Holds the bare text, without the red markup that the list entry carries.
  EXPECT_EQ(Console().output, "from a worker") << "the last engine error";
  EXPECT_EQ(quiet_.Count(LogLevel::Message, "from the game"), 1)
      << "the game's line goes on to the engine's log";
  EXPECT_EQ(Listed().front(), "<color=red>from a worker</color>") << "newest first";
}

TEST_F(MDebugTest, LogFormatFillsPlaceholdersAndWrapsMarkup) {
  struct Case {
    const char* name;
    std::function<void()> log;
    const char* expected;
  };
  // The first argument picks the form: a Color, a size, both, or just the text. Colour parts are
  // clamped and then cut to whole numbers: 1.5 becomes FF, 0.5 * 255 = 127.5 becomes 7F, and -1
  // becomes 00. With both, the size tag sits inside the colour tag.
  const Case cases[] = {
      {"plain", [] { MDebug::LogFormat("level {0} of {1}", 3, "ten"); }, "level 3 of ten"},
      {"colour, clamped to 0..1", [] { MDebug::LogFormat(Color(1.5f, 0.5f, -1.0f), "hot {0}", 1); },
       "<color=#FF7F00>hot 1</color>"},
      {"size", [] { MDebug::LogFormat(24, "big"); }, "<size=24>big</size>"},
      {"colour and size", [] { MDebug::LogFormat(Color(0, 0, 1), 12, "{0}{0}", "x"); },
       "<color=#0000FF><size=12>xx</size></color>"},
  };
  Console();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the list so that each case can expect exactly one entry, at index 0.
    MDebug::ResetForTests();
    c.log();
    ASSERT_EQ(MDebug::Logs().size(), 1u);
    EXPECT_EQ(MDebug::Logs()[0].logMessage, c.expected);
    EXPECT_TRUE(MDebug::Logs()[0].stackMessage.starts_with("MDebugTest: TestBody(at "))
        << MDebug::Logs()[0].stackMessage;
  }
}

TEST_F(MDebugTest, CollapseCountsIdenticalEntriesAndAClickExpandsThemAll) {
  MDebug& console = Console();
  for (const char* m : {"A", "B", "A", "C", "A"}) MDebug::LogError(m, "here");
  MDebug::LogError("A", "elsewhere");  // another origin: not the same entry
  EXPECT_EQ(Listed().size(), 6u);

  console.ToggleCollapse();
  // Rows follow each group's latest entry: "A" from elsewhere came last, then the fifth line "A",
  // the fourth "C" and the second "B". Message and origin together make a group, hence two rows
  // for "A".
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"<color=red>A</color> x1", "<color=red>A</color> x3",
                                      "<color=red>C</color> x1", "<color=red>B</color> x1"}))
      << "one row per group, the most recently seen on top";

  console.ToggleEntry(*console.VisibleEntries()[1]);  // the group of three
  int expanded = 0;
  // Counts over the full list, because the collapsed view shows one row per group and would hide
  // whether the other twins were expanded too.
  for (const auto& m : MDebug::Logs()) expanded += m.showPosition;
  EXPECT_EQ(expanded, 3);
  EXPECT_TRUE(console.VisibleEntries()[1]->showPosition);
  EXPECT_FALSE(console.VisibleEntries()[0]->showPosition);

  // The fourth twin moves its group from row 1 to the top.
  MDebug::LogError("A", "here");
  EXPECT_EQ(Listed()[0], "<color=red>A</color> x4");
  EXPECT_TRUE(console.VisibleEntries()[0]->showPosition) << "a new twin comes expanded";

  console.Clear();
  EXPECT_TRUE(Listed().empty());
  // Back in the full view, this shows that clearing while collapsed emptied the underlying list
  // and not just the groups.
  console.ToggleCollapse();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(MDebugTest, TheListKeepsTheNewestEntriesAndItsCountsStayRight) {
  MDebug& console = Console();
  MDebug::Log("first");
  // With "first" this logs one entry more than the list holds, so exactly one is dropped, the
  // oldest.
  for (size_t i = 0; i < MDebug::kMaxEntries; ++i) MDebug::LogError("again", "here");
  ASSERT_EQ(MDebug::Logs().size(), MDebug::kMaxEntries);
  EXPECT_EQ(MDebug::Logs().front().logMessage, "<color=red>again</color>");
  console.ToggleCollapse();
  ASSERT_EQ(Listed().size(), 1u) << "the dropped entry's group went with it";
  EXPECT_EQ(console.VisibleEntries()[0]->count, int(MDebug::kMaxEntries));
}

TEST_F(MDebugTest, ErrorPauseStopsTheGameUntilContinueRestoresTheEarlierTimeScale) {
  struct Case {
    const char* name;
    bool pauseOn;
    int errors;
    bool warnings = false;
  };
  const Case cases[] = {
      {"pause off: the game goes on", false, 1},
      {"one error", true, 1},
      {"a warning pauses too", true, 1, true},
      {"a second error keeps the time scale from before the first", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MDebug& console = Console();
    console.isErrorPause = c.pauseOn;
    // Ends a pause left by the previous case. It has to come before the time scale is set, because
    // continuing restores an earlier scale and would overwrite the 1.5.
    console.ContinuePlaying();
    Time::SetTimeScale(1.5f);
    for (int i = 0; i < c.errors; ++i) {
      if (c.warnings) {
        HF_LOG_WARNING("odd {}", i);
      } else {
        HF_LOG_ERROR("broken {}", i);
      }
      // Stepping after each error makes the second one arrive with the scale already at 0. If that
      // 0 were remembered, continuing would leave the game stopped.
      runner.Step();
    }
    EXPECT_EQ(console.hasError, c.pauseOn);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.pauseOn ? 0.0f : 1.5f);
    // Other code resuming the game does not get past the pause.
    Time::SetTimeScale(1.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.pauseOn ? 0.0f : 1.0f);
    if (!c.pauseOn) continue;
    const double before = Time::Now();
    runner.RunFrames(5);
    EXPECT_EQ(Time::Now(), before) << "no game time passes while paused";
    console.ContinuePlaying();
    EXPECT_FALSE(console.hasError);
    // Back to the 1.5 from before the first error, not the 1.0 set during the pause.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
    // A further frame shows that the console no longer forces the scale to 0.
    runner.Step();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
  }
}

TEST_F(MDebugTest, TheGameMakesTheConsoleBeforeTheFirstScene) {
  ASSERT_EQ(engine.scenes().sceneCount(), 0);
  game::InitializeGame();
  GameObject* object = engine.Find(MDebug::kObjectName);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scene(), &engine.scenes().dontDestroyOnLoadScene()) << "it outlives scenes";
  HF_LOG_WARNING("early");
  // The warning is collected although this test never called Console(), and setting up the game
  // left no entry of its own.
  ASSERT_EQ(MDebug::Logs().size(), 1u);
  EXPECT_EQ(MDebug::Instance(), object->GetComponent<MDebug>());
}

TEST_F(MDebugTest, ADevelopmentRunAsksFirstAndHoldsTheGameUntilAnswered) {
  MDebug& console = Console();
  EXPECT_FALSE(console.WantsToDraw()) << "an ordinary run draws nothing";
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(engine.Find(MDebug::kObjectName)->GetComponent<CheatListener>(), nullptr);

  MDebug::EnableDevelopment();
  EXPECT_TRUE(console.WantsToDraw());
  // The game stops at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Time::SetTimeScale(1.0f);  // the first scene sets its own
  runner.Step();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  GameObject* object = engine.Find(MDebug::kObjectName);
  EXPECT_NE(object->GetComponent<CheatListener>(), nullptr);
  EXPECT_NE(object->GetComponent<Cheat>(), nullptr);

  console.AnswerQuestion(true);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_TRUE(console.isShown);
  EXPECT_TRUE(console.WantsToDraw()) << "the answer is its first line";
  // While unfolded, the console draws only if it has entries; folded, as below, it draws even with
  // none.
  console.Clear();
  EXPECT_FALSE(console.WantsToDraw()) << "with an empty list nothing is drawn";
  MDebug::Log("something");
  EXPECT_TRUE(console.WantsToDraw());
  console.Fold();
  console.Clear();
  EXPECT_TRUE(console.WantsToDraw()) << "the folded console keeps its > button";
}

TEST_F(MDebugTest, SaveToFileWritesNewestFirstAfterLoggingItsPath) {
  MDebug& console = Console();
  MDebug::Log("older");
  MDebug::LogError("newer", "there");
  ASSERT_TRUE(console.SaveToFile());
  const std::string path = MDebug::LogFilePath().string();
  EXPECT_EQ(MDebug::LogFilePath(), Dir() / "Log.txt");

  auto text = ReadFile(MDebug::LogFilePath());
  ASSERT_TRUE(text);
  const auto& logs = MDebug::Logs();
  // The two lines above plus the one that saving logs itself. That line is added before the file
  // is written, so the file contains it.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[2].logMessage, "Saving the log to " + path);
  // Each entry is its message, its origin and an empty line. The path line, index 2, leads as the
  // newest, and "older", index 0, ends the file.
  const std::string expected = logs[2].logMessage + "\n" + logs[2].stackMessage + "\n\n" +
                               "<color=red>newer</color>\n<color=red>there</color>\n\n" +
                               "older\n" + logs[0].stackMessage + "\n\n";
  EXPECT_EQ(*text, expected);

  // A second save replaces the file.
  console.Clear();
  // Only the new path line is in the list now, so finding "older" in the file would mean that the
  // save had appended.
  ASSERT_TRUE(console.SaveToFile());
  text = ReadFile(MDebug::LogFilePath());
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->starts_with("Saving the log to ")) << *text;
  EXPECT_EQ(text->find("older"), std::string::npos);
}

}  // namespace
}  // namespace hf::test
