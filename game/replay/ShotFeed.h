// ShotFeed: hands a ShotRecording back to the engine frame by frame. Begin()
// puts the clock and the random numbers where the recorded level started;
// call it right after asking for the level's scene, so the next frame is the
// one that finishes loading it (frame 0). Each Next() then gives the pointer
// and the powerups of one frame to the input system and the broker, and the
// length to run that frame with; after the last frame it returns false. The
// frames are the recorded ones whatever the pace they are shown at: double
// speed runs two of them per shown frame, never longer ones.
#pragma once

#include <cstddef>

#include "game/replay/ShotRecording.h"

namespace hf {

class Engine;

class ShotFeed {
 public:
  explicit ShotFeed(ShotRecording recording) : recording_(std::move(recording)) {}

  void Begin(Engine& engine);
  /// Feeds the next frame's input; `seconds` is its length. False when done.
  bool Next(Engine& engine, double& seconds);

  bool done() const { return frame_ >= recording_.frames.size(); }
  size_t frame() const { return frame_; }
  const ShotRecording& recording() const { return recording_; }

 private:
  ShotRecording recording_;
  size_t frame_ = 0, pointer_ = 0, powerup_ = 0;
};

}  // namespace hf
