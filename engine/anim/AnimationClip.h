// AnimationClip: curves over time that drive properties of an object and its
// children, plus animation events. Data, shared between animators.
//
// JSON (inline in a state machine's "clips", or a file anim/clips/<name>.json):
//   {"length": 1.0, "loop": false,
//    "tracks": [{"path": "Arm/Hand", "property": "position.y", "curve": {...}},
//               {"property": "active", "curve": [[0, 1], [0.5, 0]]},
//               {"path": "Panel", "property": "Image.alpha", "curve": ...}],
//    "events": [{"time": 0.5, "function": "FinishOut"},
//               {"time": 1.0, "function": "PlayStar", "arg": 2}]}
// "path" is a child path below the animated object ("" or absent: the object
// itself). Properties: position.x/y/z, rotation.x/y/z (local Euler degrees),
// scale.x/y/z, active (on while the curve is above 0.5), or a name from
// AnimatableProperties. "length" defaults to the last key or event time.
// An event calls the named operation (TypeBuilder::Method) on every
// component of the animated object that has one, with "arg" when given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Json.h"

namespace hf {

struct AnimatableProperty;

struct AnimationEvent {
  float time = 0;
  std::string function;
  Json arg;  ///< null when the operation takes no argument
};

struct ClipTrack {
  enum class Kind { Position, Rotation, Scale, Active, Custom };
  std::string path;
  std::string property;
  Kind kind = Kind::Custom;
  int axis = 0;                                ///< 0..2 for the transform kinds
  const AnimatableProperty* custom = nullptr;  ///< for Kind::Custom
  AnimationCurve curve;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  ///< seconds
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<AnimationEvent> events;  ///< sorted by time

  /// Parses a clip; bad tracks and events are reported (naming `source`) and left out.
  static std::shared_ptr<AnimationClip> FromJson(const Json& json, const std::string& name,
                                                 const std::string& source);
  /// The clip file anim/clips/<name>.json (cached); null with one error line when missing.
  static std::shared_ptr<const AnimationClip> Load(const std::string& name);

  /// Adds a track by property name; false (and nothing added) for an unknown property.
  bool AddTrack(std::string path, const std::string& property, AnimationCurve curve);
};

}  // namespace hf
