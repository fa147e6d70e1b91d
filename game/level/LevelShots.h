// LevelShots: the winning drags of the challenge levels,
// config/LevelShots.json, written by `hoopfling validate-levels --write` and
// replayed by the level tests. For each level scene, one shot per star value
// (1, 2, 3): the drag in pixels (as `hoopfling sim --drag` takes it) and its
// tolerance, how many pixels the drag can move in any direction and still win
// that star value (0: only the point itself was proven). A level with a barrel
// that fires on a tap stores the tap too: physics steps from the barrel
// catching the ragdoll to the tap (as `hoopfling sim --tap` takes it).
//
// File form: {"levels": [{"scene": "Challenge01", "shots": [
//   {"star": 1, "drag": [-150, -90], "tolerance": 6}, ...,
//   {"star": 3, "drag": [-120, -170], "tolerance": 4, "tap": 40}]}, ...]}
// A malformed entry is logged and skipped; the rest is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Math.h"

namespace hf {

class LevelShots {
 public:
  struct Shot {
    int32_t star = 0;  ///< 1, 2 or 3
    Vec2 drag;         ///< pixels, y up
    float tolerance = 0;
    std::optional<int32_t> tap;  ///< physics steps from a barrel's catch to the tap
  };
  static constexpr int32_t kMaxTap = 36000;  ///< ten minutes of steps
  struct Level {
    std::string scene;
    std::vector<Shot> shots;
    /// The shot stored for `star`, or null.
    const Shot* ForStar(int32_t star) const;
  };

  std::vector<Level> levels;

  /// The entry of `scene`, or null.
  const Level* Find(const std::string& scene) const;
  /// Adds or replaces the entry of `level.scene`, keeping the order of the others.
  void Put(Level level);

  static constexpr const char* kFile = "config/LevelShots.json";
  /// Reads kFile through the asset search roots; nothing when it is missing or not JSON.
  static std::optional<LevelShots> Load();
  static LevelShots FromJson(const Json& json);
  Json ToJson() const;
  /// Writes the file at `path`; false (logged) on failure.
  bool Save(const std::string& path) const;
};

}  // namespace hf
