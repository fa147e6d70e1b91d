// AnimatorController: a state machine asset that Animator components run.
// Parameters (float, int, bool, trigger) are shared by every layer; each
// layer has states (a clip each, or none), a default state and transitions.
// Transitions switch at once (no cross-fade). Loaded from
// assets/anim/<name>.json:
//
//   {"parameters": [{"name": "triggerReady", "type": "trigger"},
//                   {"name": "Is Highlighted", "type": "bool", "default": false},
//                   {"name": "speed", "type": "float", "default": 1},
//                   {"name": "step", "type": "int"}],
//    "clips": {"Idle": {...AnimationClip...}, "Out": {...}},
//    "layers": [{"name": "Base", "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "Idle", "speed": 1},
//                 {"name": "Out", "clip": "Out"}, {"name": "Empty"}],
//      "transitions": [
//        {"from": "Idle", "to": "Out", "conditions": [{"parameter": "triggerReady"}]},
//        {"from": "any", "to": "Idle", "conditions":
//            [{"parameter": "step", "mode": "greater", "threshold": 2}]},
//        {"from": "Out", "to": "Empty", "exitTime": 1.0, "offset": 0}]}]}
//
// A file with one layer may put "defaultState", "states" and "transitions" at
// the top. A state's clip names one of "clips" or a file anim/clips/<name>.json.
// Condition modes: "if" (bool or trigger set; the default), "ifNot",
// "greater", "less", "equals", "notEqual" (numbers, against "threshold").
// "exitTime" (normalised time of the source state) makes the transition wait
// for it; a transition needs conditions, an exit time, or both. A trigger is
// consumed by the transition it fires. Any-state transitions ("from": "any")
// are checked before the current state's, in file order; one that leads to
// the current state restarts it unless "canTransitionToSelf" is false.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Json.h"

namespace hf {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int hash = 0;  ///< Animator::StringToHash(name)
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  ///< index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  ///< normalised time of the source state
  float offset = 0;    ///< normalised start time in the target state
  bool canTransitionToSelf = true;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< null: an empty state
  float speed = 1;
  /// Seconds that normalised time 1 stands for (an empty state counts 1 s).
  float length() const { return clip && clip->length > 0 ? clip->length : (clip ? 0 : 1); }
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;
  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  /// Index of a parameter, or -1.
  int FindParameter(std::string_view name) const;
  int FindParameter(int hash) const;

  /// Parses a state machine; `source` names it in error lines. Bad parts are
  /// reported and left out; null only when the JSON is not an object.
  static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& name,
                                                      const std::string& source);
  /// The asset anim/<name>.json (cached); null with one error line when missing.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
};

}  // namespace hf
