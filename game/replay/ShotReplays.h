// ShotReplays: the service that keeps recorded shots. last() is the shot
// just played (the result screens' Replay button shows it); the best shot of
// each challenge level (the most stars, the earlier one on a tie) is kept in
// the file "ShotReplays" beside the save, replaced atomically like the save:
//   {"version": 1, "levels": {"<challenge index>": <ShotRecording>, ...}}
// A missing file is an empty list; an unreadable or malformed one is logged
// once and left alone on disk until a better shot replaces it (its other
// levels are lost then, never the save). IsPlaying() is true while a replay
// runs in the game: recorders keep still and nothing of the shot's
// consequences may happen (stars, coins, lives, counters, analytics, saves).
//
// Every challenge shot looks up its level's best, and the file changes only
// when a shot beats it, so the process keeps the levels of the file it read
// or wrote last: a file whose text is the same is not parsed again.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "game/core/IService.h"
#include "game/core/ReplayState.h"
#include "game/replay/ShotRecording.h"

namespace hf {

class ShotReplays : public IService {
 public:
  static constexpr const char* kFileName = "ShotReplays";
  using Levels = std::map<int32_t, ShotRecording>;

  const std::optional<ShotRecording>& last() const { return last_; }
  /// The best recorded shot of a challenge level, read from the file once.
  const ShotRecording* Best(int32_t challenge);
  /// A recorder's finished shot: the last one, and the level's best if it is.
  void ShotFinished(const ShotRecording& shot);

  bool IsPlaying() const { return playing_; }
  /// Whether a replay runs now (without making the service).
  static bool Playing();
  /// A new shot is starting: the last one no longer belongs to the screen.
  void ShotStarted() { last_.reset(); }
  void SetPlaying(bool playing) { playing_ = *ReplayState::playing = playing; }

 private:
  void Load();
  void Write();
  std::optional<ShotRecording> last_;
  std::shared_ptr<const Levels> best_;  ///< shared with the process's copy of the file
  bool loaded_ = false, playing_ = false;
};

}  // namespace hf
