// The shot's phases and rules: what each reported fact does in each phase
// (the next phase, the events that go out, the lives and points it costs or
// earns), and the endless flight-time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ReplayState.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Shot.h"
#include "game/gameplay/BallEvent.h"
#include "game/gameplay/RagdollEvent.h"

namespace hf {
namespace {

using Phase = Shot::Phase;

// Collects every end-of-shot event. An event the shot sends while it hears
// another reaches the log first, so the names are compared sorted.
class EventLog {
 public:
  EventLog() {
    MessageBroker& b = MessageBroker::Default();
    subs_[0] = b.Receive<RagdollEvent::ChallengePlatformHit>().Subscribe(
        [this](const RagdollEvent::ChallengePlatformHit&) { text += "hit "; });
    subs_[1] = b.Receive<RagdollEvent::EndlessMiss>().Subscribe(
        [this](const RagdollEvent::EndlessMiss&) { text += "miss "; });
    subs_[2] = b.Receive<RagdollEvent::EndlessPlatformHit>().Subscribe(
        [this](const RagdollEvent::EndlessPlatformHit&) { text += "over "; });
    subs_[3] = b.Receive<ShotEvent::ChallengeFailed>().Subscribe(
        [this](const ShotEvent::ChallengeFailed&) { text += "failed "; });
    subs_[4] = b.Receive<ShotEvent::RunClosed>().Subscribe([this](const ShotEvent::RunClosed& e) {
      text += "closed:" + std::to_string(e.points) + " ";
    });
    subs_[5] = b.Receive<ShotEvent::ChallengeDecided>().Subscribe(
        [this](const ShotEvent::ChallengeDecided& e) {
          text += (e.success ? "success:" : "foul:") + std::to_string(e.star) + " ";
        });
  }
  std::string Sorted() const {
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string name; in >> name;) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += name + " ";
    return out;
  }
  std::string text;

 private:
  Disposable subs_[6];
};

class ShotTest : public testing::Test {
 protected:
  // Each case of a table gets an engine of its own: a fresh engine is a fresh
  // shot, fresh lives and fresh services.
  std::optional<Engine> engine{std::in_place};
  void Fresh() {
    engine.reset();
    engine.emplace();
  }
};

// Where a case starts, reached through the same reports the game makes.
enum class Start { Aiming, Flying, InBarrel, Scored, Ended };

void Reach(Shot& shot, Start start) {
  shot.BallArrived();
  if (start == Start::Aiming) return;
  shot.Launch();
  if (start == Start::InBarrel) shot.EnterBarrel();
  if (start == Start::Scored) shot.EnterHoop();
  if (start == Start::Ended) Shot::RulesFor(shot.mode).OnRest(shot);
}

void Rest(Shot& shot) {
  Shot::RulesFor(shot.mode).OnRest(shot);
}

TEST_F(ShotTest, EachFactInEachPhase) {
  constexpr LevelMode C = LevelMode::Challenge, E = LevelMode::Endless;
  struct Case {
    const char* name;
    LevelMode mode;
    Start start;
    int lives;
    std::function<void(Shot&)> fact;
    Phase phase;
    const char* events;
    int livesAfter;
    int points;
  };
  const Case cases[] = {
      {"launch", C, Start::Aiming, 2, [](Shot& s) { s.Launch(); }, Phase::Flying, "", 2, 0},
      {"a rest fails a live challenge shot", C, Start::Flying, 2, Rest, Phase::Resolved,
       "failed hit ", 2, 0},
      {"a failed shot fails once", C, Start::Ended, 2, Rest, Phase::Resolved, "hit ", 2, 0},
      {"a rest after a hoop fails nothing", C, Start::Scored, 2, Rest, Phase::Scored, "hit ", 2, 0},
      {"no rest counts inside a barrel", C, Start::InBarrel, 2, Rest, Phase::InBarrel, "", 2, 0},
      {"a challenge hoop scores no point", C, Start::Flying, 2, [](Shot& s) { s.EnterHoop(); },
       Phase::Scored, "", 2, 0},
      {"a barrel fires", C, Start::InBarrel, 2, [](Shot& s) { s.LeaveBarrel(); }, Phase::Flying, "",
       2, 0},
      {"an endless rest costs a life", E, Start::Flying, 2, Rest, Phase::Resolved, "miss ", 1, 0},
      {"the last life's rest closes the run", E, Start::Flying, 0, Rest, Phase::Resolved,
       "closed:0 over ", -1, 0},
      {"a scored shot's rest costs nothing", E, Start::Scored, 2, Rest, Phase::Resolved, "miss ", 2,
       1},
      {"an endless hoop scores a point", E, Start::Flying, 2, [](Shot& s) { s.EnterHoop(); },
       Phase::Scored, "", 2, 1},
      {"a hoop after the end scores but does not reopen the shot", E, Start::Ended, 2,
       [](Shot& s) { s.EnterHoop(); }, Phase::Resolved, "", 1, 1},
      {"scoring after an opening ends the shot", E, Start::Scored, 2,
       [](Shot& s) { s.ScoredAfterOpening(); }, Phase::Resolved, "miss ", 2, 1},
      {"a failed landing costs a life", E, Start::Flying, 2,
       [](Shot& s) { EXPECT_TRUE(s.Land(s.endlessLive, true) && s.over && !s.launched); },
       Phase::Resolved, "miss ", 1, 0},
      {"the last life's landing waits for the ball", E, Start::Flying, 0,
       [](Shot& s) {
         EXPECT_FALSE(s.Land(s.endlessLive, true) || s.over) << "the figure stays down";
         s.BallTouchedGround();
       },
       Phase::Resolved, "closed:0 over ", -1, 0},
      {"a landing after a hoop without an opening ends it", E, Start::Scored, 2,
       [](Shot& s) { EXPECT_TRUE(s.Land(s.endlessLive, true) && s.over && !s.launched); },
       Phase::Resolved, "miss ", 2, 1},
      {"a landing after the end reports nothing", E, Start::Ended, 2,
       [](Shot& s) { EXPECT_TRUE(s.Land(s.endlessLive, true) && s.over && !s.launched); },
       Phase::Resolved, "", 1, 0},
      {"the ground ends nothing while lives are left", E, Start::Flying, 0,
       [](Shot& s) { s.BallTouchedGround(); }, Phase::Flying, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Shot::Lives().SetValue(c.lives);
    Shot& shot = Shot::Current();
    shot.mode = c.mode;
    Reach(shot, c.start);
    EventLog log;
    c.fact(shot);
    EXPECT_EQ(shot.phase, c.phase);
    EXPECT_EQ(log.Sorted(), c.events);
    EXPECT_EQ(Shot::Lives().Value(), c.livesAfter);
    EXPECT_EQ(shot.points.Value(), c.points);
  }
}

// The ball's hoop decides a challenge shot by the opening it passed; endless
// hoops and replays decide nothing.
TEST_F(ShotTest, TheHoopDecidesAChallengeShot) {
  struct Case {
    const char* name;
    LevelMode mode;
    int opening;  // -1: no opening passed
    int hoop;
    bool replay;
    const char* events;
  };
  const Case cases[] = {
      {"the opening's hoop", LevelMode::Challenge, 2, 2, false, "success:2 "},
      {"another hoop", LevelMode::Challenge, 3, 2, false, "foul:2 "},
      {"entered from below", LevelMode::Challenge, -1, 0, false, "foul:0 "},
      {"a replay", LevelMode::Challenge, 2, 2, true, ""},
      {"an endless hoop", LevelMode::Endless, 1, 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    MessageBroker& broker = MessageBroker::Default();
    Shot& shot = Shot::Current();
    shot.mode = c.mode;
    shot.Launch();
    EventLog log;
    *ReplayState::playing = c.replay;
    if (c.opening >= 0) broker.Publish(BallEvent::CheckHoop{c.opening});
    EXPECT_EQ(shot.openingStar, c.opening) << "the opening is the shot's";
    broker.Publish(BallEvent::EnteredHoop{c.hoop});
    *ReplayState::playing = false;
    EXPECT_EQ(log.Sorted(), c.events);
  }
}

// A life is charged once per shot, and only while the level has a ball.
TEST_F(ShotTest, ALifeIsChargedOncePerShot) {
  Shot& shot = Shot::Current();
  shot.Launch();
  shot.ChargeLife();
  EXPECT_EQ(Shot::Lives().Value(), Shot::kFullLives) << "no ball, nothing to charge";
  shot.BallArrived();
  shot.ChargeLife();
  shot.ChargeLife();
  EXPECT_EQ(Shot::Lives().Value(), Shot::kFullLives - 1);
  shot.BallArrived();  // the next shot's ball
  shot.ChargeLife();
  EXPECT_EQ(Shot::Lives().Value(), Shot::kFullLives - 2);
}

// Time in a barrel is not counted, and the flight restarts when it fires;
// the limit is reached once, and its end costs a life as a rest does.
TEST_F(ShotTest, TheFlightTimeLimitCountsOnlyFreeFlight) {
  Shot& shot = Shot::Current();
  shot.mode = LevelMode::Endless;
  shot.BallArrived();
  EXPECT_FALSE(shot.Fly(1)) << "not launched";
  shot.Launch();
  EXPECT_FALSE(shot.Fly(8));
  shot.EnterBarrel();
  EXPECT_FALSE(shot.Fly(0.02));
  EXPECT_DOUBLE_EQ(shot.flightTime, 0);
  shot.LeaveBarrel();
  EXPECT_FALSE(shot.Fly(Shot::kEndlessShotSeconds - 0.5));
  EXPECT_TRUE(shot.Fly(0.5));
  EventLog log;
  shot.EndFlight();
  EXPECT_EQ(log.Sorted(), "miss ");
  EXPECT_EQ(Shot::Lives().Value(), Shot::kFullLives - 1);
  EXPECT_TRUE(shot.over);
  EXPECT_FALSE(shot.Fly(1)) << "an ended shot ends once";
  shot.Launch();
  EXPECT_DOUBLE_EQ(shot.flightTime, 0);
  EXPECT_FALSE(shot.Fly(1));
}

}  // namespace
}  // namespace hf
