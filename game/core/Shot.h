// Shot: the one owner of the current shot's state, from the launch to its
// end, and of the endless run's lives and points that shots spend and earn.
// The ragdoll, the ball and the barrels report what happened (a launch, a
// body found at rest, a landing, a hoop entered, the flight time used up);
// the shot moves through its phases and decides, under the rules of the
// figure's mode, whether the shot is over and what that costs:
//
//   Aiming   -> Flying    the launch (a new figure starts at Aiming)
//   Flying   -> InBarrel  a barrel caught the figure; -> Flying when it fires
//   Flying   -> Scored    the ball entered a hoop
//   any      -> Resolved  the shot's end was reported (EndlessMiss,
//                         EndlessPlatformHit, or a failed challenge shot)
//
// Challenge rules: the ball entering a hoop decides the shot
// (ShotEvent::ChallengeDecided: a success for the value of the opening it
// passed, else a foul); a body still at rest 1.5 s after it was first found
// so ends the shot (Ragdoll::Event::ChallengePlatformHit, not from inside a
// barrel); the first such end of a live, not yet failed shot fails it
// (ShotEvent::ChallengeFailed). A replay decides nothing.
// Endless rules: a rest (2.5 s), a landing, the flight time limit or the ball
// scoring after an opening ends the shot; a shot not yet scored or charged
// costs a life; with no life left the end is EndlessPlatformHit (which closes
// the run, once: ShotEvent::RunClosed), else EndlessMiss. A life is charged
// once per shot; a landing or the time limit after the end reports nothing,
// while a figure lying at rest reports at each check, as in a challenge.
//
// Other objects keep their public fields (Challenge::FailOnLand, Endless::Tries,
// Ball::pointResolved, Level::mode, ...) as views of these facts (ShotField).
// One instance per service locator; the lives outlive it, as a run outlives
// the scene reloads between its shots. Main thread only.
#pragma once

#include <cstdint>

#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/IService.h"
#include "game/core/PerRun.h"
#include "game/core/ShotEvent.h"

namespace hf {

/// The kind of play a level is: the integer values are stored in recorded shots.
enum class LevelMode : int32_t { Challenge = 0, Endless = 1 };

class Shot;

/// What ends a shot and what it costs, for one mode. Each call receives the
/// shot and changes its facts and phase; events go out from here only.
class ShotRules {
 public:
  virtual ~ShotRules() = default;
  /// How long a body must stay at rest before its rest ends the shot, s.
  virtual double RestSeconds() const = 0;
  /// A body found at rest RestSeconds ago is still at rest.
  virtual void OnRest(Shot& shot) const = 0;
  /// The ball entered a hoop (before EnteredHoop goes out).
  virtual void OnHoop(Shot& shot) const = 0;
  /// The ball entered a hoop after passing its opening (its scoring effect plays).
  virtual void OnScoredAfterOpening(Shot& shot) const = 0;
  /// The ball entered a hoop of value `star` (heard with EnteredHoop).
  virtual void OnHoopValue(Shot& shot, int32_t star) const = 0;
};

class Shot : public IService {
 public:
  using Event = ShotEvent;
  enum class Phase : int32_t { Aiming, Flying, InBarrel, Scored, Resolved };

  static constexpr int32_t kFullLives = 2;
  /// How long a body must stay at rest before its rest ends the shot, s.
  static constexpr double kChallengeRestSeconds = 1.5;
  static constexpr double kEndlessRestSeconds = 2.5;
  /// The longest an endless shot may last, game time in flight (time in a
  /// barrel not counted): a figure that neither lands nor rests by then ends
  /// its shot as a rest would, so a run never waits for bodies that keep moving.
  static constexpr double kEndlessShotSeconds = 12;

  /// The current shot (created on first use).
  static Shot& Current();
  /// The rules of a mode.
  static const ShotRules& RulesFor(LevelMode mode);

  // --- facts ---
  LevelMode mode = LevelMode::Challenge;  ///< the mode of the level being played
  Phase phase = Phase::Aiming;
  bool dragging = false;         ///< the player is aiming the figure
  bool launched = false;         ///< the figure flies; the rules watch it
  bool over = false;             ///< the figure's endless shot is over: it takes no new drag
  bool inBarrel = false;         ///< a barrel holds the figure
  bool challengeLive = false;    ///< launched in a challenge level, no hoop entered yet
  bool challengeFailed = false;  ///< this challenge shot has failed
  bool endlessLive = false;      ///< launched, not yet scored nor closed
  bool pointResolved = false;    ///< this endless shot has scored or been charged a life
  bool ballInPlay = false;       ///< the level's ball exists
  int32_t openingStar = -1;      ///< the value of the opening the ball passed, -1 none
  double flightTime = 0;         ///< game time in flight since the launch, s
  /// Lives left after the current one: 2, 1, 0 mean three, two, one shots
  /// left; below 0 the run is over. Held once for the engine run, so it keeps
  /// its value across the scene reloads between shots.
  static inline PerRun<ReactiveProperty<int32_t>> lives{kFullLives};
  static ReactiveProperty<int32_t>& Lives() { return *lives; }
  ReactiveProperty<int32_t> points{0};  ///< points of the current endless run

  bool ended() const { return phase == Phase::Resolved; }

  // --- what the figure, the ball and the barrels report ---
  /// A figure came into being: its shot starts at aiming.
  void NewFigure();
  /// The player released a drag: a new shot flies.
  void Launch();
  void EnterBarrel();
  void LeaveBarrel();
  /// Game time `dt` passed in flight; true once the endless time limit is reached.
  bool Fly(double dt);
  /// The endless time limit ended the flight: charged and reported as a rest.
  void EndFlight();
  /// The figure's shot is over: it takes no new drag and leaves the rules.
  void FigureDown();
  /// The ball of the level came into being (a fresh ball has scored nothing).
  void BallArrived();
  void BallGone() { ballInPlay = false; }
  /// The ball touched the ground: with no life left that ends the run.
  void BallTouchedGround();
  /// A life less for a shot that has not scored and has not been charged yet.
  void ChargeLife();
  /// Reports the endless shot's end: EndlessPlatformHit with no life left, else EndlessMiss.
  void ReportEndlessEnd();
  /// The ball entered a hoop / entered it after passing its opening.
  void EnterHoop();
  void ScoredAfterOpening();
  /// The figure landed on an endless platform (`failed`: the shot had not
  /// scored) and stands up, unless the run is over (false): then the ball's
  /// contact with the ground ends it.
  bool Land(bool failed, bool deductLife);
  /// Figures and services that act on a shot's end but sit above this
  /// folder register here (once, at start-up) to be brought into being at
  /// each launch, so they hear the shot end even if nothing else asked for
  /// them yet.
  static bool WatchLaunches(void (*ensure)());

  Shot();

 private:
  Disposable challengeHit_, miss_, platformHit_, opening_, hoop_;
};

/// A field of another object that is a view of one of the current shot's
/// facts: reading and assigning it read and write the shot, so callers keep
/// their spelling (challenge.FailOnLand = true) while the shot stays the only
/// store.
template <class T, T Shot::*Fact>
class ShotField {
 public:
  ShotField() = default;
  ShotField(const ShotField&) = delete;
  operator T() const { return Shot::Current().*Fact; }  // NOLINT(google-explicit-constructor)
  ShotField& operator=(T value) {
    Shot::Current().*Fact = value;
    return *this;
  }
  ShotField& operator=(const ShotField& other) { return *this = T(other); }
};

}  // namespace hf
