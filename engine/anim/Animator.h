// Animator: runs an AnimatorController on its object. Each frame, in its
// Update, every layer advances its state's time by the frame's scaled time
// (or real time with unscaledTime) times speed and the state's speed, poses
// the object and its children from the state's clip, calls the animation
// events passed in that step, then takes at most one transition; a state
// entered by a transition is posed at its start in the same frame and its
// events at that start time are called. Later layers overwrite earlier ones.
//
// speed 0, or StartPlayback(), holds time still (the playback-paused mode):
// nothing advances and no event fires, but trigger and parameter transitions
// still switch states. A disabled animator does nothing and keeps its state.
// An event calls the named operation (TypeBuilder::Method) on every
// component of this object that declares one; an event that names no
// operation of any component gives one error line per animator.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;
class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& t);

  /// Name of the state machine asset (anim/<name>.json), loaded on Awake.
  std::string controller;
  /// Multiplies the playback rate of every layer.
  float speed = 1;
  /// Advance with real time instead of the game's scaled time (menus while paused).
  bool unscaledTime = false;

  /// Replaces the state machine: parameters take their defaults and every
  /// layer enters its default state.
  void SetController(std::shared_ptr<const AnimatorController> ctrl);
  const AnimatorController* runtimeController() const { return ctrl_.get(); }

  /// A stable id for a parameter name (the same for every animator).
  static int StringToHash(std::string_view name);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  // The same by StringToHash id.
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  bool GetBool(int id) const;

  /// Enters a state at once at a normalised time (0 = its start). Layer -1
  /// takes the first layer that has the state. The state is posed, and its
  /// events at that time called, in this animator's next update.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  /// Play(state) in the first layer that has it, from its start: the
  /// operation "PlayState" that buttons and animation events name (not
  /// "Play", which would also reach every AudioSource of the object).
  void PlayState(const std::string& state);
  /// Holds time still until StopPlayback (speed stays as it was).
  void StartPlayback() { playback_ = true; }
  void StopPlayback() { playback_ = false; }
  bool inPlayback() const { return playback_; }

  /// Name of the current state of a layer (empty without a state machine).
  const std::string& currentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  /// Time in the current state of a layer, in units of the state's length
  /// (it goes past 1 as a state plays on or loops).
  float normalizedTime(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  /// Forgets which objects the clips drive, so they are found again (after
  /// children were added or renamed).
  void Rebind() {
    bindings_.clear();
    ++bindEpoch_;
  }

  /// Advances by `dt` seconds as Update does (Update passes the frame's time).
  void Advance(float dt);

  void Awake() override;
  void Update() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = -1;
    double time = 0;        // seconds since the state was entered (scaled by speeds)
    double cursor = 0;      // events up to here were called
    bool inclusive = true;  // an event exactly at the cursor is still due
    bool fresh = true;      // entered since the last update: pose without advancing
    uint32_t generation = 0;
  };
  struct Binding {
    Handle<GameObject> target;
    const ClipTrack* tracks[3] = {nullptr, nullptr, nullptr};  // axes, or [0] alone
    ClipTrack::Kind kind;
  };

  int Param(int index, AnimatorParameterType type, std::string_view what) const;
  int ParamByName(const std::string& name, AnimatorParameterType type) const;
  int ParamById(int id, AnimatorParameterType type) const;
  void Enter(int layer, int state, float normalizedTime);
  bool RunLayer(int layer, double step);  // false when this animator went away
  void Pose(const AnimatorState& state, double time);
  bool FireEvents(int layer, const AnimatorState& state, double to);
  bool TakeTransition(int layer);
  const std::vector<Binding>& Bind(const AnimationClip& clip);
  void Warn(const std::string& key, std::string message) const;

  std::shared_ptr<const AnimatorController> ctrl_;
  std::vector<Value> values_;
  std::vector<LayerState> layers_;
  std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings_;
  mutable std::unordered_set<std::string> warned_;
  uint32_t bindEpoch_ = 0;  // changes whenever bindings_ is cleared
  bool playback_ = false;
};

}  // namespace hf
