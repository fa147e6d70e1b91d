// ShotPlayback: plays a ShotRecording headless, for `hoopfling replay` and
// tests. Like the shot simulator it makes a fresh engine on the virtual
// clock with silent audio and no drawing, at the recorded screen size; it
// loads the recorded scene, feeds the recorded frames (ShotFeed) and lets a
// ShotRecorder judge the shot again, so the replay is judged exactly as a
// shot in the game is. A level whose scene file changed since the recording
// is not played: `error` says so.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/replay/ShotRecording.h"

namespace hf {

class Engine;

class ShotPlayback {
 public:
  /// The outcome of the replayed shot, or none with `error` set.
  /// `again`, when given, receives the replay's own recording (the inputs the
  /// level saw the second time).
  static std::optional<ShotRecording::Outcome> Run(const ShotRecording& recording,
                                                   std::string& error,
                                                   ShotRecording* again = nullptr);
  /// Whether two outcomes are the same shot: result, star values, steps, and
  /// every body within `tolerance` metres.
  static bool Same(const ShotRecording::Outcome& a, const ShotRecording::Outcome& b,
                   float tolerance = 1e-4f);
  /// The outcome as `hoopfling sim` prints a shot: one JSON line.
  static std::string SimJson(const ShotRecording::Outcome& outcome);
};

}  // namespace hf
