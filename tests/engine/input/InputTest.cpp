// Input as game code sees it: the primary pointer, keys and touches, fed by
// scripts and by SDL events, one snapshot per frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace hf {
namespace {

// What Input reported in one frame.
struct Seen {
  bool down, up, held;
  Vec2 position;
  int touches;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{down " << s.down << ", up " << s.up << ", held " << s.held << ", (" << s.position.x
      << ", " << s.position.y << "), touches " << s.touches << "}";
}

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  Runner runner{engine, 0.1};  // frames at t = 0.1, 0.2, ...
  InputSystem& input = engine.GetOrCreateSystem<InputSystem>();

  // Plays `script` and records what Input says in each of `frames` frames.
  std::vector<Seen> Record(std::shared_ptr<ScriptedInput> script, int frames) {
    input.Play(std::move(script));
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
      runner.Step();
      seen.push_back({Input::GetPointerDown(), Input::GetPointerUp(), Input::GetPointer(),
                      Input::PointerPosition(), Input::TouchCount()});
    }
    return seen;
  }
};

TEST_F(InputTest, PointerPressesAreSeenInTheFrameThatReachesThem) {
  auto script = std::make_shared<ScriptedInput>();
  script
      ->PointerDown(0.05, {10, 20})  // before frame 1
      .PointerMove(0.15, {30, 40})
      .PointerUp(0.25, {50, 60})  // frame 3
      .Tap(0.32, {70, 80})        // down and up between frames 3 and 4
      .PointerDown(0.42, {1, 2})  // frame 5: up, then down again, in one frame
      .PointerUp(0.45, {3, 4})
      .PointerDown(0.48, {5, 6});
  EXPECT_EQ(Record(script, 6), (std::vector<Seen>{
                                   {true, false, true, {10, 20}, 0},
                                   {false, false, true, {30, 40}, 0},
                                   {false, true, false, {50, 60}, 0},
                                   {true, true, false, {70, 80}, 0},
                                   {true, true, true, {5, 6}, 0},
                                   {false, false, true, {5, 6}, 0},
                               }));
  EXPECT_TRUE(script->finished());
}

TEST_F(InputTest, TheFirstFingerIsThePrimaryPointerAndEndsItsPress) {
  auto script = std::make_shared<ScriptedInput>();
  script
      ->PointerMove(0.05, {500, 500})    // mouse hover moves the position
      .PointerDown(0.15, {100, 100}, 0)  // first finger: press
      .PointerDown(0.16, {900, 100}, 1)  // a second finger changes nothing but the count
      .PointerDown(0.17, {300, 300})     // nor does the mouse while a finger is down
      .PointerMove(0.25, {110, 120}, 0)
      .PointerMove(0.26, {800, 800}, 1)
      .PointerUp(0.35, {120, 130}, 0)     // the press ends with its finger
      .PointerUp(0.45, 1)                 // the other finger lifts: no new release
      .PointerDown(0.55, {200, 200}, 1);  // a new first finger presses again
  EXPECT_EQ(Record(script, 6), (std::vector<Seen>{
                                   {false, false, false, {500, 500}, 0},
                                   {true, false, true, {100, 100}, 2},
                                   {false, false, true, {110, 120}, 2},
                                   {false, true, false, {120, 130}, 2},
                                   {false, false, false, {120, 130}, 1},
                                   {true, false, true, {200, 200}, 1},
                               }));
}

TEST_F(InputTest, KeysArePressedHeldAndReleasedOncePerChange) {
  auto script = std::make_shared<ScriptedInput>();
  script->KeyDown(0.05, Key::Space)
      .KeyDown(0.06, Key::Space)  // a repeat is not a new press
      .KeyUp(0.25, Key::Space)
      .KeyPress(0.35, Key::C);
  input.Play(script);
  struct Frame {
    bool spaceDown, spaceHeld, spaceUp, cDown, cHeld, cUp;
  };
  const Frame expected[] = {{true, true, false, false, false, false},
                            {false, true, false, false, false, false},
                            {false, false, true, false, false, false},
                            {false, false, false, true, false, true},
                            {false, false, false, false, false, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    runner.Step();
    const Frame& e = expected[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Input::GetKeyDown(Key::Space), e.spaceDown);
    EXPECT_EQ(Input::GetKey(Key::Space), e.spaceHeld);
    EXPECT_EQ(Input::GetKeyUp(Key::Space), e.spaceUp);
    EXPECT_EQ(Input::GetKeyDown(Key::C), e.cDown);
    EXPECT_EQ(Input::GetKey(Key::C), e.cHeld);
    EXPECT_EQ(Input::GetKeyUp(Key::C), e.cUp);
  }
}

TEST_F(InputTest, ScriptsRunOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  auto script = std::make_shared<ScriptedInput>();
  script->Tap(0.15, {1, 1});
  auto seen = Record(script, 2);
  EXPECT_TRUE(seen[1].down && seen[1].up);
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST_F(InputTest, SdlEventsArriveInPixelsFromTheBottomLeft) {
  // Mouse: SDL's row 0 is the top row of the 720-pixel screen.
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 0));
  runner.Step();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 719}));

  // The right button and mouse events that SDL makes from touches are no press of ours.
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 700, 0, SDL_BUTTON_RIGHT));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 700, SDL_TOUCH_MOUSEID));
  runner.Step();
  EXPECT_TRUE(Input::GetPointer());
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 640, 719));
  runner.Step();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{640, 0}));

  // Fingers come as fractions of the screen, and tell that touch exists.
  input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  runner.Step();
  EXPECT_TRUE(Input::TouchSupported());
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{320, 539}));

  // Focus loss lets go of everything held.
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  runner.Step();
  EXPECT_TRUE(Input::GetKey(Key::Left));
  input.HandleSdlEvent(focus);
  runner.Step();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_EQ(Input::TouchCount(), 1) << "the finger lifted in this frame still counts";
  runner.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetKey(Key::Left));
}

TEST_F(InputTest, SdlKeyRepeatsAreNotPresses) {
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_k));
  runner.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::K));
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_k, 1));
  runner.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::K));
  EXPECT_TRUE(Input::GetKey(Key::K));
}

TEST_F(InputTest, WindowResizeMovesTheFlipOfY) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 800;
  resize.window.data2 = 600;
  input.HandleSdlEvent(resize);
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 99));
  runner.Step();
  EXPECT_EQ(Input::ScreenWidth(), 800);
  EXPECT_EQ(Input::ScreenHeight(), 600);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{10, 500}));
}

TEST_F(InputTest, ScriptFilesPlayTheirActionsAndReportBadOnes) {
  std::string path = ::testing::TempDir() + "hf_input_script.json";
  {
    std::ofstream out(path);
    out << R"({"screen": [1920, 1080], "touchSupported": true, "actions": [
      {"t": 0.05, "down": [100, 200]},
      {"t": 0.1, "move": [100]},
      {"t": 0.15, "up": true},
      {"t": 0.15, "key": "nokey"},
      {"t": 0.3, "drag": [[0, 0], [60, 30]], "seconds": 0.1},
      {"t": 0.45, "tap": [5, 5], "finger": 2},
      {"t": 0.65, "key": "c"},
      {"jump": 1}
    ]})";
  }
  LogCapture log;
  Log::SetStderrEnabled(false);
  auto script = ScriptedInput::LoadFile(path);
  Log::SetStderrEnabled(true);
  std::remove(path.c_str());
  ASSERT_TRUE(script);
  EXPECT_EQ(log.Count(LogLevel::Error, "action 1"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "action 3"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "action 7"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);

  auto seen = Record(script, 6);
  EXPECT_EQ(Input::ScreenWidth(), 1920);
  EXPECT_TRUE(Input::TouchSupported());
  EXPECT_EQ(seen[0], (Seen{true, false, true, {100, 200}, 0}));
  EXPECT_EQ(seen[1], (Seen{false, true, false, {100, 200}, 0})) << "up where it was";
  EXPECT_EQ(seen[2], (Seen{true, false, true, {0, 0}, 0}));
  EXPECT_EQ(seen[3], (Seen{false, true, false, {60, 30}, 0}));
  EXPECT_EQ(seen[4], (Seen{true, true, false, {5, 5}, 1}));
  EXPECT_FALSE(Input::GetKeyDown(Key::C));
  runner.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::C));
  EXPECT_TRUE(Input::GetKeyUp(Key::C));

  LogCapture missing;
  Log::SetStderrEnabled(false);
  EXPECT_FALSE(ScriptedInput::LoadFile(path));
  Log::SetStderrEnabled(true);
  EXPECT_EQ(missing.Count(LogLevel::Error, "not found"), 1);
}

// Numbers a script cannot mean: a screen size or point no int or float can
// hold, a drag so long it would need millions of moves. Each is one error and
// is skipped; the script keeps its sound actions.
TEST_F(InputTest, ScriptNumbersOutOfRangeAreRefused) {
  const struct {
    const char* text;
    size_t actions;
  } cases[] = {
      {R"({"screen": [12801111111111111111111111, 720], "actions": []})", 0},
      {R"({"screen": [1280, 7207777777777777.7], "actions": [{"t": 0, "tap": [1, 1]}]})", 2},
      {R"({"screen": [0.5, 720], "actions": []})", 0},
      {R"({"actions": [{"t": 0, "down": [1e300, 5]}, {"t": 1, "tap": [2, 2]}]})", 2},
      {R"({"actions": [{"t": 0, "drag": [[0, 0], [9, 9]], "seconds": 1e300}]})", 0},
      {R"({"actions": [{"t": 0, "drag": [[0, 0], [9, 9]], "seconds": 1e9}]})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    Log::SetStderrEnabled(false);
    auto script = ScriptedInput::FromJson(Json::parse(c.text), "script.json");
    Log::SetStderrEnabled(true);
    ASSERT_TRUE(script);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(script->screenSize);
    EXPECT_EQ(script->actionCount(), c.actions);
  }
}

TEST(KeyNames, ScriptNamesRoundTrip) {
  for (Key k : {Key::A, Key::Z, Key::Num0, Key::Space, Key::Escape, Key::Left, Key::F12,
                Key::LeftShift, Key::Backquote})
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  EXPECT_EQ(KeyFromName("C"), Key::C);
  EXPECT_EQ(KeyFromName("Enter"), Key::Return);
  EXPECT_EQ(KeyFromName("ab"), Key::None);
}

TEST(InputWithoutASource, AnswersNothingPressed) {
  EXPECT_FALSE(Input::GetPointerDown());
  Engine engine;
  EXPECT_FALSE(Input::GetKey(Key::A));
  EXPECT_EQ(Input::ScreenHeight(), 720);
  // Reading input never adds a system: that could happen while the engine
  // walks its systems.
  EXPECT_EQ(engine.GetSystem<InputSystem>(), nullptr);
}

}  // namespace
}  // namespace hf
