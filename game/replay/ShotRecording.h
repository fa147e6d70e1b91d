// ShotRecording: everything needed to play one shot again, as small versioned
// JSON. A shot is its inputs, not its frames: the level (scene, mode,
// challenge index, a hash of the scene file), the point of the random
// sequence and the physics-step phase the level started at, the length of
// every frame from the level's first frame on (run-length coded), the
// pointer as the play field saw it (presses that aimed, tapped a barrel or
// placed a portal, and presses on the tilt buttons, marked "left" or
// "right"; frame, kind, pixels),
// and the powerups activated (frame, type). Portal placements and barrel
// firings are listed too, with their step numbers, so a reader can follow
// the shot. The outcome (result, star values, steps, the ragdoll's centre and
// every body's position) is stored so a replay can be checked against it.
//
// Parse() accepts only this version; a file from another version, or a
// malformed one, gives an error text instead of a recording.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/core/GameRandom.h"

namespace hf {

struct ShotRecording {
  static constexpr int kVersion = 1;

  enum class PointerKind { Down, Move, Up };
  enum class Tilt { None = 0, Left = 1, Right = 2 };
  struct PointerEvent {
    int64_t frame = 0;
    PointerKind kind = PointerKind::Down;
    Vec2 position;
    Tilt tilt = Tilt::None;  ///< a press on a tilt button, and its release
  };
  struct PowerupEvent {
    int64_t frame = 0;
    int32_t type = 0;
  };
  struct Mark {  ///< a portal placed (position) or a barrel fired (position 0)
    int64_t step = 0;
    Vec3 position;
  };
  struct Outcome {
    std::string result = "none";
    int32_t opening = 0, hoop = 0;
    int64_t steps = 0;
    Vec3 center;
    std::vector<Vec3> bodies;
  };

  std::string scene;
  int32_t mode = 0;
  int32_t challenge = 0;
  std::string levelHash;  ///< hex FNV-1a of the scene file's text
  int32_t screenWidth = 1280, screenHeight = 720;
  GameRandom::State random;
  double phase = 0;            ///< physics time left over when the level's first frame began
  float timeScale = 1;         ///< the time scale that first frame began with
  std::vector<double> frames;  ///< every frame's length, frame 0 being the level's first
  std::vector<PointerEvent> pointer;
  std::vector<PowerupEvent> powerups;
  std::vector<Mark> portals;
  std::vector<Mark> barrels;
  std::optional<Outcome> outcome;  ///< none while the shot is still running

  std::string ToJson() const;
  /// The recording in `text`, or none with `error` saying why.
  static std::optional<ShotRecording> Parse(const std::string& text, std::string& error);
  /// The same from JSON already parsed (one level of a best-shot file).
  static std::optional<ShotRecording> FromJson(const nlohmann::ordered_json& j, std::string& error);
  /// Hex FNV-1a of a scene file's text, as stored in levelHash.
  static std::string HashText(const std::string& text);
};

}  // namespace hf
