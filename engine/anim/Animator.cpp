/*
 * Runs a state machine on a game object. Each Advance takes the layers in order: move the state's
 * clock, pose the objects its clip names, fire the events passed, then take at most one
 * transition. Setters and Play just record what the next Advance acts on. Posing and events can
 * call back into this animator or destroy it, so the running code checks a handle, the controller,
 * a generation per layer and bindEpoch_ before it goes on.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatableProperties.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hf {

HF_COMPONENT(Animator);

// SetTrigger and ResetTrigger also have int overloads, so the casts pick the string ones.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("unscaledTime", &Animator::unscaledTime);
  // Operations that buttons and animation events can name.
  t.Method("SetTrigger",
           static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  t.Method("ResetTrigger",
           static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
  t.Method("PlayState", &Animator::PlayState);
  t.Method("StartPlayback", &Animator::StartPlayback);
  t.Method("StopPlayback", &Animator::StopPlayback);
}

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: cheap and stable across runs and builds.
  uint32_t h = 2166136261u;
  // Unsigned bytes make names with characters above 127 hash alike whether char is signed or not.
  // The product wraps at 32 bits, and the final cast can give a negative id: the empty name gives
  // -2128831035.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Logs a message the first time its key is seen on this animator. The prefixes ("param:", "type:",
// "state:") keep different complaints about one name apart, so calls made every frame do not flood
// the log.
void Animator::Warn(const std::string& key, std::string message) const {
  if (warned_.insert(key).second) HF_LOG_ERROR("{}: {}", gameObject().name(), message);
}

// Starts over: parameter values, raised triggers and layer clocks are dropped. A null controller
// leaves the animator idle. values_ and layers_ are filled in the controller's order, because one
// index is used for both sides. Enter reads ctrl_ and layers_, so it comes last.
void Animator::SetController(std::shared_ptr<const AnimatorController> ctrl) {
  ctrl_ = std::move(ctrl);
  Rebind();
  values_.clear();
  layers_.clear();
  if (!ctrl_) return;
  for (const AnimatorParameter& p : ctrl_->parameters)
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(ctrl_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i)
    Enter(static_cast<int>(i), ctrl_->layers[i].defaultState, 0);
}

// A controller already set from code wins over the one named in the field.
void Animator::Awake() {
  if (!ctrl_ && !controller.empty()) SetController(AnimatorController::Load(controller));
}

void Animator::Update() {
  Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// --- parameters ---

int Animator::Param(int index, AnimatorParameterType type, std::string_view what) const {
  // Indexed by the enum's value, so the order must match AnimatorParameterType.
  static const char* kNames[] = {"float", "int", "bool", "trigger"};
  if (!ctrl_) {
    Warn("no-controller", "animator has no state machine; parameters are ignored");
    return -1;
  }
  if (index < 0) {
    Warn(std::string("param:") + std::string(what),
         fmt::format("state machine {} has no parameter {}", ctrl_->name, what));
    return -1;
  }
  AnimatorParameterType actual = ctrl_->parameters[index].type;
  // Types are not converted: SetFloat on an int parameter logs once and changes nothing, and a
  // getter of the wrong type answers false or 0.
  if (actual != type) {
    Warn(std::string("type:") + std::string(what),
         fmt::format("parameter {} of {} is a {}, not a {}", what, ctrl_->name,
                     kNames[static_cast<int>(actual)], kNames[static_cast<int>(type)]));
    return -1;
  }
  return index;
}

// Gives the index into values_, or -1. Param looks at ctrl_ first, so the -1 passed without a
// controller is not reported as an unknown parameter.
int Animator::ParamByName(const std::string& name, AnimatorParameterType type) const {
  return Param(ctrl_ ? ctrl_->FindParameter(name) : -1, type, name);
}

// The name is not known here, so messages show id 42 as "#42".
int Animator::ParamById(int id, AnimatorParameterType type) const {
  std::string name = "#";
  name += std::to_string(id);
  return Param(ctrl_ ? ctrl_->FindParameter(id) : -1, type, name);
}

// The flag stays up until a transition that tests it is taken, ResetTrigger lowers it or the
// controller is set again. Setting it twice before then counts once.
void Animator::SetTrigger(const std::string& n) {
  if (int i = ParamByName(n, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = ParamByName(n, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (int i = ParamByName(n, AnimatorParameterType::Bool); i >= 0) values_[i].b = v;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (int i = ParamByName(n, AnimatorParameterType::Float); i >= 0) values_[i].f = v;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = ParamByName(n, AnimatorParameterType::Int); i >= 0) values_[i].i = v;
}
bool Animator::GetBool(const std::string& n) const {
  int i = ParamByName(n, AnimatorParameterType::Bool);
  return i >= 0 && values_[i].b;
}
float Animator::GetFloat(const std::string& n) const {
  int i = ParamByName(n, AnimatorParameterType::Float);
  return i >= 0 ? values_[i].f : 0;
}
int Animator::GetInteger(const std::string& n) const {
  int i = ParamByName(n, AnimatorParameterType::Int);
  return i >= 0 ? values_[i].i : 0;
}
void Animator::SetTrigger(int id) {
  if (int i = ParamById(id, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(int id) {
  if (int i = ParamById(id, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}
void Animator::SetBool(int id, bool v) {
  if (int i = ParamById(id, AnimatorParameterType::Bool); i >= 0) values_[i].b = v;
}
void Animator::SetFloat(int id, float v) {
  if (int i = ParamById(id, AnimatorParameterType::Float); i >= 0) values_[i].f = v;
}
void Animator::SetInteger(int id, int v) {
  if (int i = ParamById(id, AnimatorParameterType::Int); i >= 0) values_[i].i = v;
}
bool Animator::GetBool(int id) const {
  int i = ParamById(id, AnimatorParameterType::Bool);
  return i >= 0 && values_[i].b;
}

// --- states ---

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!ctrl_) {
    Warn("no-controller", "animator has no state machine; Play is ignored");
    return;
  }
  // A negative layer searches from layer 0 up and enters the first that has the state; otherwise
  // just the given layer is tried. Enter only records the state, so the pose changes on the next
  // Advance.
  for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(layers_.size()); ++l) {
    int s = ctrl_->layers[l].FindState(state);
    if (s >= 0) {
      Enter(l, s, normalizedTime);
      return;
    }
    if (layer >= 0) break;
  }
  Warn("state:" + state, fmt::format("state machine {} has no state {}{}", ctrl_->name, state,
                                     layer >= 0 ? " in layer " + std::to_string(layer) : ""));
}

void Animator::PlayState(const std::string& state) {
  Play(state);
}

// The reference points into the controller, so it must not be kept after the controller is
// replaced.
const std::string& Animator::currentStateName(int layer) const {
  static const std::string kNone;
  if (!ctrl_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0)
    return kNone;
  return ctrl_->layers[layer].states[layers_[layer].state].name;
}

// A layer without a state has the name "", so an empty query is refused explicitly.
bool Animator::IsInState(std::string_view state, int layer) const {
  return ctrl_ && currentStateName(layer) == state && !state.empty();
}

float Animator::normalizedTime(int layer) const {
  if (!ctrl_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0)
    return 0;
  const LayerState& ls = layers_[layer];
  float len = ctrl_->layers[layer].states[ls.state].length();
  // Not wrapped or capped: 5 seconds into a state of length 2 is 2.5. A state without length
  // counts as finished.
  return len > 0 ? static_cast<float>(ls.time / len) : 1.0f;
}

// Starting at 0.25 in a state of 2 seconds sets the clock to 0.5. The cursor starts there too, and
// inclusive lets an event at exactly that time fire. fresh makes the first run show the starting
// pose before time moves, and the new generation tells code still running the old state to stop.
void Animator::Enter(int layer, int state, float normalizedTime) {
  LayerState& ls = layers_[layer];
  ls.state = state;
  ls.time = std::max(
      0.0, static_cast<double>(normalizedTime) * ctrl_->layers[layer].states[state].length());
  ls.cursor = ls.time;
  ls.inclusive = true;
  ls.fresh = true;
  ++ls.generation;
}

// --- the update ---

void Animator::Advance(float dt) {
  if (!ctrl_) return;
  // During playback the clocks stand still, but layers are still posed and can still take
  // transitions.
  double step = playback_ ? 0.0 : static_cast<double>(dt) * speed;
  // Later layers are posed last, so they win where two drive the same property. After false the
  // animator may be destroyed, so nothing of it may be touched.
  for (size_t l = 0; l < layers_.size(); ++l)
    if (!RunLayer(static_cast<int>(l), step)) return;
}

bool Animator::RunLayer(int layer, double step) {
  // Events may change this animator (Play, SetController) or destroy it;
  // after each call, check that the layer is still the one being run.
  std::shared_ptr<const AnimatorController> ctrl = ctrl_;
  Handle<Animator> self(this);
  // self is tested first, since the other tests read members of an object that may be gone.
  auto same = [&](uint32_t generation) {
    return self && ctrl_ == ctrl && layer < static_cast<int>(layers_.size()) &&
           layers_[layer].generation == generation;
  };

  LayerState& ls = layers_[layer];
  if (ls.state < 0) return true;
  // Points into the controller that ctrl holds, so it stays valid if a callback replaces ctrl_.
  const AnimatorState* st = &ctrl->layers[layer].states[ls.state];
  // With dt 0.1, animator speed 2 and state speed 0.5 the clock moves 0.1. Negative speeds stop at
  // 0; there is no upper limit, since loops and exit times need the full time.
  if (!ls.fresh) ls.time = std::max(0.0, ls.time + step * st->speed);
  ls.fresh = false;
  uint32_t generation = ls.generation;
  // Posing can switch objects on and off, whose components may call back.
  Pose(*st, ls.time);
  // If just this layer changed state, the answer is true and the other layers still run; the new
  // state is posed on the next Advance.
  if (!same(generation)) return static_cast<bool>(self) && ctrl_ == ctrl;
  if (!FireEvents(layer, *st, layers_[layer].time)) return false;
  if (!same(generation)) return static_cast<bool>(self) && ctrl_ == ctrl;

  if (!TakeTransition(layer)) return true;
  LayerState& entered = layers_[layer];
  // The entered state is posed right here, so the next Advance must move its clock.
  entered.fresh = false;
  generation = entered.generation;
  st = &ctrl->layers[layer].states[entered.state];
  Pose(*st, entered.time);
  if (!same(generation)) return static_cast<bool>(self) && ctrl_ == ctrl;
  return FireEvents(layer, *st, layers_[layer].time);
}

bool Animator::TakeTransition(int layer) {
  const AnimatorLayer& def = ctrl_->layers[layer];
  LayerState& ls = layers_[layer];
  const AnimatorState& st = def.states[ls.state];
  double len = st.length();
  // A state without length is at 1, so an exit time of 1 is met at once.
  double norm = len > 0 ? ls.time / len : 1.0;

  auto holds = [&](const AnimatorTransition& t) {
    // The small margin forgives rounding: 0.9999995 meets an exit time of 1. Once met, it stays
    // met while the clock runs forward.
    if (t.hasExitTime && norm + 1e-6 < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
      const Value& v = values_[c.parameter];
      bool ok = false;
      float x = ctrl_->parameters[c.parameter].type == AnimatorParameterType::Int
                    ? static_cast<float>(v.i)
                    : v.f;
      switch (c.mode) {
        case AnimatorConditionMode::If:
          ok = v.b;
          break;
        case AnimatorConditionMode::IfNot:
          ok = !v.b;
          break;
        case AnimatorConditionMode::Greater:
          ok = x > c.threshold;
          break;
        case AnimatorConditionMode::Less:
          ok = x < c.threshold;
          break;
        case AnimatorConditionMode::Equals:
          // The threshold loses its fraction: 2.7 compares as 2.
          ok = v.i == static_cast<int>(c.threshold);
          break;
        case AnimatorConditionMode::NotEqual:
          ok = v.i != static_cast<int>(c.threshold);
          break;
      }
      if (!ok) return false;
    }
    return true;
  };

  // Transitions from any state go first, then those of the current state. Within a pass the first
  // in the list that holds wins.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : def.transitions) {
      bool any = t.from == AnimatorTransition::kAnyState;
      if (pass == 0 ? !any : t.from != ls.state) continue;
      // Without this, a condition that stays true would restart the state on each update.
      if (any && t.to == ls.state && !t.canTransitionToSelf) continue;
      if (!holds(t)) continue;
      // Uses up just the triggers this transition tested; others stay raised for later.
      for (const AnimatorCondition& c : t.conditions)
        if (ctrl_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
          values_[c.parameter].b = false;
      Enter(layer, t.to, t.offset);
      return true;
    }
  }
  return false;
}

// A state without tracks writes nothing, so objects keep the values they last had.
void Animator::Pose(const AnimatorState& state, double time) {
  if (!state.clip || state.clip->tracks.empty()) return;
  const AnimationClip& clip = *state.clip;
  double t = time;
  // With length 2, time 5 samples at 1 when looping and at 2 when not. The clock is a double until
  // here, so long runs keep their precision.
  if (clip.loop && clip.length > 0)
    t = std::fmod(time, static_cast<double>(clip.length));
  else
    t = std::min(time, static_cast<double>(clip.length));
  float ct = static_cast<float>(t);

  // Switching an object on or off runs its components, which may rebind
  // this animator: stop walking bindings that are gone.
  uint32_t epoch = bindEpoch_;
  const std::vector<Binding>& bindings = Bind(clip);
  for (size_t i = 0; i < bindings.size() && bindEpoch_ == epoch; ++i) {
    const Binding& b = bindings[i];
    GameObject* go = b.target.Get();
    if (!go) continue;
    Transform& tr = go->transform();
    // Axes without a track keep their current value: a y track reading 5 turns (1, 2, 3) into (1,
    // 5, 3).
    auto axes = [&](Vec3 current) {
      for (int a = 0; a < 3; ++a)
        if (b.tracks[a]) current[a] = b.tracks[a]->curve.Evaluate(ct);
      return current;
    };
    switch (b.kind) {
      case ClipTrack::Kind::Position:
        tr.SetLocalPosition(axes(tr.localPosition()));
        break;
      case ClipTrack::Kind::Rotation: {
        // With all three axes animated, never read the angles back: a
        // decomposed rotation may name the same pose with other angles.
        bool all = b.tracks[0] && b.tracks[1] && b.tracks[2];
        tr.SetLocalEulerAngles(axes(all ? Vec3{} : tr.localEulerAngles()));
        break;
      }
      case ClipTrack::Kind::Scale:
        tr.SetLocalScale(axes(tr.localScale()));
        break;
      case ClipTrack::Kind::Active:
        go->SetActive(b.tracks[0]->curve.Evaluate(ct) > 0.5f);
        break;
      case ClipTrack::Kind::Custom:
        // The result can be ignored: Bind has already reported a missing component.
        b.tracks[0]->custom->set(*go, b.tracks[0]->curve.Evaluate(ct));
        break;
    }
  }
}

// Resolves paths once per clip and caches the result by the clip's address. The bindings point at
// the clip's own tracks, so the clip must outlive them and its track list must not change.
const std::vector<Animator::Binding>& Animator::Bind(const AnimationClip& clip) {
  auto it = bindings_.find(&clip);
  if (it != bindings_.end()) return it->second;
  std::vector<Binding> out;
  for (const ClipTrack& track : clip.tracks) {
    Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!t) {
      Warn("path:" + clip.name + "/" + track.path,
           fmt::format("clip {} animates \"{}\", which is not a child path of this object",
                       clip.name, track.path));
      continue;
    }
    GameObject* go = &t->gameObject();
    bool axisKind = track.kind == ClipTrack::Kind::Position ||
                    track.kind == ClipTrack::Kind::Rotation || track.kind == ClipTrack::Kind::Scale;
    if (axisKind) {
      // Gathers the axes of one object and kind, so position.x and position.y lead to a single
      // write. A second track for the same axis replaces the first.
      Binding* group = nullptr;
      for (Binding& b : out)
        if (b.kind == track.kind && b.target.Get() == go) group = &b;
      if (!group) {
        out.push_back({go, {}, track.kind});
        group = &out.back();
      }
      group->tracks[track.axis] = &track;
      continue;
    }
    // The binding is added even so, and works if the component turns up later.
    if (track.kind == ClipTrack::Kind::Custom && !track.custom->get(*go))
      Warn("prop:" + clip.name + "/" + track.path + "/" + track.property,
           fmt::format("clip {} animates {} on \"{}\", which has no such component", clip.name,
                       track.property, track.path.empty() ? go->name() : track.path));
    out.push_back({go, {&track, nullptr, nullptr}, track.kind});
  }
  return bindings_[&clip] = std::move(out);
}

bool Animator::FireEvents(int layer, const AnimatorState& state, double to) {
  LayerState& ls = layers_[layer];
  double from = ls.cursor;
  bool inclusive = ls.inclusive;
  // Moved before the early returns and the calls, so a stretch of time is not looked at twice.
  // When time has gone back, nothing fires, but events ahead of the new cursor can fire again.
  ls.cursor = to;
  ls.inclusive = false;
  if (!state.clip || state.clip->events.empty()) return true;
  if (to < from || (to == from && !inclusive)) return true;

  const AnimationClip& clip = *state.clip;
  // The start is left out except just after Enter: an event at 0.5 fires in the step from 0.4 to
  // 0.5, not again in the step from 0.5.
  auto due = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
  // Occurrences in time order; a looping clip repeats its events every length.
  std::vector<const AnimationEvent*> fire;
  if (clip.loop && clip.length > 0) {
    double len = clip.length;
    // Laps touched by the step. With length 1, going from 0.9 to 2.1 covers laps 0 to 2; an event
    // at 0.5 is tried at 0.5, 1.5 and 2.5, and only 1.5 is due.
    auto first = static_cast<int64_t>(std::floor(from / len));
    auto last = static_cast<int64_t>(std::floor(to / len));
    last = std::min(last, first + 64);  // a huge step cannot flood the game with calls
    for (int64_t k = first; k <= last; ++k)
      for (const AnimationEvent& e : clip.events)
        if (e.time < len && due(e.time + static_cast<double>(k) * len)) fire.push_back(&e);
  } else {
    for (const AnimationEvent& e : clip.events)
      if (due(e.time)) fire.push_back(&e);
  }
  if (fire.empty()) return true;

  std::shared_ptr<const AnimatorController> ctrl = ctrl_;  // keeps the clip alive
  Handle<Animator> self(this);
  uint32_t generation = ls.generation;
  std::vector<Handle<Component>> targets;
  for (const AnimationEvent* e : fire) {
    // Targets are collected before any call, because a call may change the component list. The
    // handles then skip components destroyed by an earlier call.
    targets.clear();
    std::vector<const MethodInfo*> methods;
    for (const auto& c : gameObject().components()) {
      const TypeInfo* info = TypeRegistry::Get().Of(*c);
      const MethodInfo* m = info ? info->FindMethod(e->function) : nullptr;
      if (!m) continue;
      targets.emplace_back(c.get());
      methods.push_back(m);
    }
    if (targets.empty())
      Warn("event:" + e->function,
           fmt::format("clip {} calls {}, which no component of this object declares", clip.name,
                       e->function));
    for (size_t i = 0; i < targets.size(); ++i)
      if (Component* c = targets[i].Get()) methods[i]->call(dynamic_cast<void*>(c), e->arg);
    if (!self) return false;
    // The state has been left, so its remaining events are dropped. The animator is still alive,
    // hence true.
    if (ctrl_ != ctrl || layers_[layer].generation != generation) break;
  }
  return true;
}

}  // namespace hf
