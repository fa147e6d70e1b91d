#include "game/core/Shot.h"

#include <array>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ReplayState.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/BallEvent.h"
#include "game/gameplay/RagdollEvent.h"

namespace hf {

namespace {

void Publish(const auto& event) {
  MessageBroker::Default().Publish(event);
}

class ChallengeRules final : public ShotRules {
 public:
  double RestSeconds() const override { return Shot::kChallengeRestSeconds; }
  void OnRest(Shot& shot) const override {
    // The shot itself hears the hit (see Shot::Shot) and fails a live shot once.
    if (!shot.inBarrel) Publish(RagdollEvent::ChallengePlatformHit{});
  }
  void OnHoop(Shot&) const override {}
  void OnScoredAfterOpening(Shot&) const override {}
  // The ball reports only its first hoop, so a shot is decided once.
  void OnHoopValue(Shot& shot, int32_t star) const override {
    if (*ReplayState::playing) return;
    Publish(Shot::Event::ChallengeDecided{star, star == shot.openingStar});
  }
};

class EndlessRules final : public ShotRules {
 public:
  double RestSeconds() const override { return Shot::kEndlessRestSeconds; }
  // A check started before a barrel caught the figure still counts.
  void OnRest(Shot& shot) const override {
    shot.ChargeLife();
    shot.ReportEndlessEnd();
  }
  void OnHoop(Shot& shot) const override {
    if (!shot.endlessLive) return;
    shot.points.SetValue(shot.points.Value() + 1);
    shot.pointResolved = true;
  }
  void OnScoredAfterOpening(Shot&) const override {
    HF_LOG_MESSAGE("Endless shot scored in a hoop after an opening");
    Publish(RagdollEvent::EndlessMiss{});
  }
  // Endless hoops are scored as they are entered (OnHoop).
  void OnHoopValue(Shot&, int32_t) const override {}
};

const ChallengeRules kChallengeRules;
const EndlessRules kEndlessRules;

// Constant-initialised: services register during static initialisation.
std::array<void (*)(), 4> g_launchWatchers{};
size_t g_launchWatcherCount = 0;

}  // namespace

Shot& Shot::Current() {
  return ServiceLocator::Locate<Shot>();
}

const ShotRules& Shot::RulesFor(LevelMode mode) {
  if (mode == LevelMode::Endless) return kEndlessRules;
  return kChallengeRules;
}

bool Shot::WatchLaunches(void (*ensure)()) {
  if (g_launchWatcherCount == g_launchWatchers.size()) return false;
  g_launchWatchers[g_launchWatcherCount++] = ensure;
  return true;
}

Shot::Shot() {
  MessageBroker& broker = MessageBroker::Default();
  // The ragdoll reports a rest repeatedly; only the first fails the shot.
  challengeHit_ = broker.Receive<RagdollEvent::ChallengePlatformHit>().Subscribe(
      [this](const RagdollEvent::ChallengePlatformHit&) {
        if (!challengeLive || challengeFailed || *ReplayState::playing) return;
        challengeFailed = true;
        phase = Phase::Resolved;
        Publish(Event::ChallengeFailed{});
      });
  opening_ = broker.Receive<BallEvent::CheckHoop>().Subscribe(
      [this](const BallEvent::CheckHoop& e) { openingStar = e.Star; });
  hoop_ = broker.Receive<BallEvent::EnteredHoop>().Subscribe(
      [this](const BallEvent::EnteredHoop& e) { RulesFor(mode).OnHoopValue(*this, e.Star); });
  // Whoever ends the endless shot (a rest, a landing, the ball after an
  // opening, the shot-time limit, the ball on the ground), it ends once.
  miss_ = broker.Receive<RagdollEvent::EndlessMiss>().Subscribe(
      [this](const RagdollEvent::EndlessMiss&) { phase = Phase::Resolved; });
  platformHit_ = broker.Receive<RagdollEvent::EndlessPlatformHit>().Subscribe(
      [this](const RagdollEvent::EndlessPlatformHit&) {
        phase = Phase::Resolved;
        if (!endlessLive) return;  // already scored, or the run was closed for this shot
        endlessLive = false;
        Publish(Event::RunClosed{points.Value()});
      });
}

void Shot::NewFigure() {
  phase = Phase::Aiming;
  dragging = launched = over = inBarrel = false;
}

void Shot::Launch() {
  phase = Phase::Flying;
  launched = true;
  flightTime = 0;
  for (size_t i = 0; i < g_launchWatcherCount; ++i) g_launchWatchers[i]();
  endlessLive = true;
  challengeLive = true;
  challengeFailed = false;
}

void Shot::EnterBarrel() {
  inBarrel = true;
  if (phase != Phase::Resolved) phase = Phase::InBarrel;
}

void Shot::LeaveBarrel() {
  inBarrel = false;
  if (phase == Phase::InBarrel) phase = Phase::Flying;
}

bool Shot::Fly(double dt) {
  if (!launched || ended()) return false;
  if (inBarrel) {
    flightTime = 0;  // a shot fired from a barrel gets its own time
    return false;
  }
  flightTime += dt;
  return flightTime >= kEndlessShotSeconds;
}

void Shot::EndFlight() {
  HF_LOG_MESSAGE("Endless shot still moving after {} s: ended as at rest", kEndlessShotSeconds);
  ChargeLife();
  FigureDown();
  ReportEndlessEnd();
}

void Shot::FigureDown() {
  over = true;
  launched = false;
}

void Shot::BallArrived() {
  ballInPlay = true;
  pointResolved = false;
}

void Shot::BallTouchedGround() {
  if (Lives().Value() < 0) Publish(RagdollEvent::EndlessPlatformHit{});
}

void Shot::ChargeLife() {
  if (!ballInPlay || pointResolved) return;
  Lives().SetValue(Lives().Value() - 1);
  pointResolved = true;
}

void Shot::ReportEndlessEnd() {
  if (Lives().Value() < 0)
    Publish(RagdollEvent::EndlessPlatformHit{});
  else
    Publish(RagdollEvent::EndlessMiss{});
}

void Shot::EnterHoop() {
  RulesFor(mode).OnHoop(*this);
  // The shot can no longer fail by landing.
  challengeLive = false;
  endlessLive = false;
  if (phase != Phase::Resolved) phase = Phase::Scored;
}

void Shot::ScoredAfterOpening() {
  RulesFor(mode).OnScoredAfterOpening(*this);
}

bool Shot::Land(bool failed, bool deductLife) {
  if (failed && deductLife && ballInPlay && !pointResolved) {
    if (launched) ChargeLife();
    if (Lives().Value() < 0) return false;  // the ball's contact with the ground ends the run
    Publish(RagdollEvent::EndlessMiss{});
  } else if (launched && !ended()) {
    // Scored without an opening: nothing else ends this shot, so the landing
    // reports it, and the next shot loads.
    Publish(RagdollEvent::EndlessMiss{});
  }
  FigureDown();
  return true;
}

}  // namespace hf
