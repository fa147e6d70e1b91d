// ShotRecorder: records the shot being played in a level as a ShotRecording.
// One is added to each ragdoll of a scene as the scene finishes loading
// (AttachOnSceneLoad): that frame is frame 0. Every later
// frame's length is kept (frames that start with time stopped, a pause or
// the console, are left out: nothing of the shot moves in them), with the
// pointer as the play field saw it: a press that does not start on a
// screen's widget (aiming, a barrel tap, a portal placement) or that starts
// on a tilt button, followed to its release; presses on other widgets
// (pause, a tutorial card) are not part of the shot. Powerup activations are
// kept by frame, portal placements and barrel firings by physics step.
//
// The shot ends at the end of the frame in which it was decided: the ball
// entering a hoop (success or foul), the ragdoll landing or coming to rest
// (failure), or kMaxFlightSeconds after the launch. The finished recording
// goes to the ShotReplays service. While a replay plays, the recorder keeps
// still: a replay is not a shot.
#pragma once

#include "engine/core/Component.h"
#include "game/replay/ShotRecording.h"

namespace hf {

class ShotRecorder : public Component {
 public:
  static constexpr double kMaxFlightSeconds = 30;
  static constexpr size_t kReservedFrames = 60 * 60;
  static constexpr size_t kReservedPointerEvents = 512;

  /// From now on, every ragdoll of a scene that loads gets a recorder (in
  /// the engine of the moment; call it once per engine, as StartGame does).
  static void AttachOnSceneLoad();

  void Awake() override;
  void Update() override;

  const ShotRecording& recording() const { return recording_; }
  bool finished() const { return finished_; }
  /// The shot as it stands now: the decision so far, the steps since frame 0,
  /// the ragdoll's centre and every body's position.
  ShotRecording::Outcome Snapshot() const;

 private:
  void Record();
  void Finish();
  ShotRecording recording_;
  int64_t startStep_ = 0, firstFrame_ = 0;
  bool tracking_ = false;  // the pointer is held by a press that belongs to the shot
  Vec2 last_;
  ShotRecording::Tilt tilt_ = ShotRecording::Tilt::None;
  bool launched_ = false, decided_ = false, finished_ = false, off_ = false;
  double launchedAt_ = 0;
  int32_t opening_ = -1;
  std::vector<int> barrelFirings_;
};

}  // namespace hf
