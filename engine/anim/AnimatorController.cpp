/*
 * Turns a state machine's JSON into an AnimatorController of plain lists that refer to each other
 * by index. Parameters are read first, then each layer's states, then its transitions, because a
 * condition stores a parameter index and a transition stores state indices, so both must exist
 * when it is read. A part that can't be used is reported through the ReadContext and dropped or
 * replaced by a default, and reading goes on. One clip table serves all layers of a file, and
 * finished controllers are cached by name.
 */
#include "engine/anim/AnimatorController.h"

#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hf {

// Returns the first match, or -1. That is also the value of AnimatorTransition::kAnyState, so a
// caller must rule out a failed lookup before it stores the result as a source state.
int AnimatorLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

namespace {

// A value of another type counts as missing and gives the fallback, without an error line.
std::string StringOr(const Json& j, const char* key, std::string fallback = {}) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
}

// False only when the key is present but not a number. An absent key is a success that leaves
// `out` as it was, so the struct's own default stands; a caller that needs to know whether the key
// was there must test that itself.
bool NumberAt(const Json& j, const char* key, float& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  out = j[key].get<float>();
  return true;
}

// Finds clips by name for one FromJson call, so that states and layers naming the same clip share
// one object. It holds a pointer into the JSON and a reference to the source name, so it must not
// outlive either.
struct ClipSource {
  const Json* inlineClips;
  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> parsed;
  const std::string& source;

  std::shared_ptr<const AnimationClip> Get(const std::string& name) {
    auto it = parsed.find(name);
    if (it != parsed.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    // A clip in the file's own "clips" hides a clip file of the same name.
    if (inlineClips && inlineClips->contains(name))
      clip = AnimationClip::FromJson((*inlineClips)[name], name, source);
    else
      clip = AnimationClip::Load(name);
    // A null result is stored too, so a clip that failed is not tried again, though each state
    // that names it still gets its own error line.
    parsed[name] = clip;
    return clip;
  }
};

void ReadLayer(const Json& j, AnimatorLayer& layer, const AnimatorController& ctrl,
               ClipSource& clips, ReadContext& ctx) {
  layer.name = StringOr(j, "name", layer.name);
  ctx.objectPath = "layer " + layer.name;
  if (j.contains("states") && j["states"].is_array()) {
    for (const Json& s : j["states"]) {
      std::string name = StringOr(s, "name");
      // The first state of a name wins. A second one could not be reached, since FindState stops
      // at the first match.
      if (name.empty() || layer.FindState(name) >= 0) {
        ctx.Error("a state needs a name of its own");
        continue;
      }
      AnimatorState state;
      state.name = name;
      if (!NumberAt(s, "speed", state.speed))
        ctx.Error("state {}: \"speed\" must be a number", name);
      std::string clip = StringOr(s, "clip");
      if (!clip.empty()) {
        state.clip = clips.Get(clip);
        // The state is kept without its clip and then counts as an empty state of 1 s, so
        // transitions that name it still resolve.
        if (!state.clip) ctx.Error("state {}: no clip \"{}\"", name, clip);
      }
      layer.states.push_back(std::move(state));
    }
  }
  // From here on states[0] exists, which the fallbacks for the default state below rely on.
  if (layer.states.empty()) {
    ctx.Error("a layer needs at least one state");
    layer.states.push_back({"Empty", nullptr, 1});
  }
  std::string def = StringOr(j, "defaultState", layer.states[0].name);
  layer.defaultState = layer.FindState(def);
  if (layer.defaultState < 0) {
    ctx.Error("no default state \"{}\"", def);
    layer.defaultState = 0;
  }

  if (!j.contains("transitions") || !j["transitions"].is_array()) return;
  const Json& list = j["transitions"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& t = list[i];
    AnimatorTransition tr;
    std::string from = StringOr(t, "from", "any");
    std::string to = StringOr(t, "to");
    tr.from = from == "any" ? AnimatorTransition::kAnyState : layer.FindState(from);
    tr.to = layer.FindState(to);
    // A misspelt source also gives -1, the same as kAnyState, so the text of `from` has to be
    // tested; otherwise a typo would become a transition from any state. If both names are
    // unknown, only the target is reported.
    if ((from != "any" && tr.from < 0) || tr.to < 0) {
      ctx.Error("transition {}: no state \"{}\"", i, tr.to < 0 ? to : from);
      continue;
    }
    // The key is tested first because NumberAt also returns true when it is absent. With a bad
    // value the transition loses its exit time and survives only if it has conditions.
    if (t.contains("exitTime")) {
      tr.hasExitTime = NumberAt(t, "exitTime", tr.exitTime);
      if (!tr.hasExitTime) ctx.Error("transition {}: \"exitTime\" must be a number", i);
    }
    NumberAt(t, "offset", tr.offset);
    if (t.contains("canTransitionToSelf") && t["canTransitionToSelf"].is_boolean())
      tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
    // One bad condition drops the whole transition: without that condition it would fire more
    // readily than the file asks. The breaks below leave only the condition loop, so this flag
    // carries the result out.
    bool ok = true;
    if (t.contains("conditions") && t["conditions"].is_array()) {
      for (const Json& c : t["conditions"]) {
        AnimatorCondition cond;
        std::string param = StringOr(c, "parameter");
        cond.parameter = ctrl.FindParameter(param);
        if (cond.parameter < 0) {
          ctx.Error("transition {}: no parameter \"{}\"", i, param);
          ok = false;
          break;
        }
        static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
            {"if", AnimatorConditionMode::If},
            {"ifNot", AnimatorConditionMode::IfNot},
            {"greater", AnimatorConditionMode::Greater},
            {"less", AnimatorConditionMode::Less},
            {"equals", AnimatorConditionMode::Equals},
            {"notEqual", AnimatorConditionMode::NotEqual}};
        std::string mode = StringOr(c, "mode", "if");
        bool known = false;
        for (auto& [n, m] : kModes)
          if (mode == n) {
            cond.mode = m;
            known = true;
          }
        auto type = ctrl.parameters[cond.parameter].type;
        bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        bool numericMode =
            cond.mode != AnimatorConditionMode::If && cond.mode != AnimatorConditionMode::IfNot;
        // Numbers need a comparing mode, bools and triggers need "if" or "ifNot", and floats can't
        // be tested for equality. So an int with "equals" passes, while a float with "equals" or a
        // bool with "greater" fails. A number parameter must also state its mode, as the default
        // "if" doesn't suit it.
        if (!known || numeric != numericMode ||
            (type == AnimatorParameterType::Float &&
             (cond.mode == AnimatorConditionMode::Equals ||
              cond.mode == AnimatorConditionMode::NotEqual))) {
          ctx.Error("transition {}: mode \"{}\" does not suit parameter \"{}\"", i, mode, param);
          ok = false;
          break;
        }
        NumberAt(c, "threshold", cond.threshold);
        tr.conditions.push_back(cond);
      }
    }
    if (!ok) continue;
    // An empty "conditions" array ends up here as well. Nothing would hold such a transition back.
    if (tr.conditions.empty() && !tr.hasExitTime) {
      ctx.Error("transition {} has neither conditions nor an exit time; left out", i);
      continue;
    }
    layer.transitions.push_back(std::move(tr));
  }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                 const std::string& name,
                                                                 const std::string& source) {
  ReadContext ctx(source);
  if (!json.is_object()) {
    ctx.Error("a state machine is a JSON object");
    return nullptr;
  }
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->name = name;
  if (json.contains("parameters") && json["parameters"].is_array()) {
    for (const Json& p : json["parameters"]) {
      AnimatorParameter param;
      param.name = StringOr(p, "name");
      std::string type = StringOr(p, "type");
      // Indices count only the parameters that are kept, so they can differ from positions in the
      // file after one is skipped.
      if (param.name.empty() || ctrl->FindParameter(param.name) >= 0) {
        ctx.Error("a parameter needs a name of its own");
        continue;
      }
      param.hash = Animator::StringToHash(param.name);
      // Without a default this is a null value, which fails each type test below and leaves the
      // struct's defaults of 0 or false. A default of the wrong type does the same, such as 2.5
      // for an int.
      const Json def = p.contains("default") ? p["default"] : Json();
      if (type == "float") {
        param.type = AnimatorParameterType::Float;
        if (def.is_number()) param.defaultFloat = def.get<float>();
      } else if (type == "int") {
        param.type = AnimatorParameterType::Int;
        if (def.is_number_integer()) param.defaultInt = def.get<int>();
      } else if (type == "bool") {
        param.type = AnimatorParameterType::Bool;
        if (def.is_boolean()) param.defaultBool = def.get<bool>();
      } else if (type == "trigger") {
        param.type = AnimatorParameterType::Trigger;
      } else {
        ctx.Error("parameter {}: type \"{}\" is not float, int, bool or trigger", param.name, type);
        continue;
      }
      ctrl->parameters.push_back(std::move(param));
    }
  }
  ClipSource clips{
      json.contains("clips") && json["clips"].is_object() ? &json["clips"] : nullptr, {}, source};
  if (json.contains("layers") && json["layers"].is_array()) {
    for (size_t i = 0; i < json["layers"].size(); ++i) {
      AnimatorLayer layer;
      // Set before reading because ReadLayer keeps it when the layer has no "name" of its own.
      layer.name = "Layer " + std::to_string(i);
      ReadLayer(json["layers"][i], layer, *ctrl, clips, ctx);
      ctrl->layers.push_back(std::move(layer));
    }
  } else {
    AnimatorLayer layer;
    layer.name = "Base";
    // The root object itself is read as the layer, so a "name" at the top replaces "Base". This
    // also happens when "layers" is present but not an array, while an empty array gives a
    // controller with no layers.
    ReadLayer(json, layer, *ctrl, clips, ctx);
    ctrl->layers.push_back(std::move(layer));
  }
  return ctrl;
}

// Callers that pass the same name share one controller, which is why it is handed out as const. A
// null from a missing or unusable file is cached too, so later calls return null without reading
// again. The map is allocated once and not freed, so it stays valid while other statics are
// destroyed at exit.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  static auto* cache =
      new std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>();
  auto it = cache->find(name);
  if (it != cache->end()) return it->second;
  std::string file = "anim/" + name + ".json";
  std::shared_ptr<const AnimatorController> ctrl;
  if (auto json = Resources::ReadJson(file)) ctrl = FromJson(*json, name, file);
  (*cache)[name] = ctrl;
  return ctrl;
}

}  // namespace hf
