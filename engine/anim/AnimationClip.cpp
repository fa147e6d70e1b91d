/*
 * Turns JSON into clips that animators can share. FromJson walks the lists, hands each track to
 * AddTrack, which settles what its property name drives, and sorts the events by time. Load puts a
 * cache by name in front of that for clip files. Custom properties are looked up while parsing, so
 * they must be registered before a clip that names them is built.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/AnimatableProperties.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hf {

// Tries the three transform prefixes, then "active", then the registered properties. For
// "position.y" the prefix has 9 characters and the name 10, so the last character is the axis: 'y'
// - 'x' = 1.
bool AnimationClip::AddTrack(std::string path, const std::string& property, AnimationCurve curve) {
  ClipTrack t;
  t.path = std::move(path);
  t.property = property;
  t.curve = std::move(curve);
  static const std::pair<const char*, ClipTrack::Kind> kTransform[] = {
      {"position.", ClipTrack::Kind::Position},
      {"rotation.", ClipTrack::Kind::Rotation},
      {"scale.", ClipTrack::Kind::Scale}};
  bool found = false;
  for (auto& [prefix, kind] : kTransform) {
    std::string_view p(prefix);
    if (property.size() == p.size() + 1 && property.compare(0, p.size(), p) == 0) {
      char axis = property.back();
      if (axis < 'x' || axis > 'z') return false;
      t.kind = kind;
      t.axis = axis - 'x';
      found = true;
    }
  }
  if (!found && property == "active") {
    t.kind = ClipTrack::Kind::Active;
    found = true;
  }
  if (!found) {
    // The track keeps this pointer; Register overwrites an entry in place, so it stays good when
    // the property is registered again.
    t.custom = AnimatableProperties::Find(property);
    if (!t.custom) return false;
    t.kind = ClipTrack::Kind::Custom;
  }
  tracks.push_back(std::move(t));
  return true;
}

// The result is not null even for bad input: a value that is no object gives an empty clip of
// length 0.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, const std::string& name,
                                                       const std::string& source) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  ReadContext ctx(source);
  ctx.objectPath = "clip " + name;
  if (!json.is_object()) {
    ctx.Error("a clip is a JSON object");
    return clip;
  }
  if (json.contains("loop") && json["loop"].is_boolean()) clip->loop = json["loop"].get<bool>();
  float end = 0;
  // These two lines just report; the is_array tests in the loops then skip the bad list, and the
  // rest of the clip still loads.
  if (json.contains("tracks") && !json["tracks"].is_array()) ctx.Error("\"tracks\" must be a list");
  if (json.contains("events") && !json["events"].is_array()) ctx.Error("\"events\" must be a list");
  if (json.contains("tracks")) {
    const Json& tracks = json["tracks"];
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
      const Json& t = tracks[i];
      if (!t.is_object() || !t.contains("property") || !t["property"].is_string() ||
          !t.contains("curve")) {
        ctx.Error("track {} needs a \"property\" and a \"curve\"", i);
        continue;
      }
      std::string path =
          t.contains("path") && t["path"].is_string() ? t["path"].get<std::string>() : "";
      AnimationCurve curve;
      if (!FieldCodec<AnimationCurve>::Read(t["curve"], curve, ctx)) {
        ctx.Error("track {}: the curve is not a list of keys", i);
        continue;
      }
      std::string property = t["property"].get<std::string>();
      // Read before the next call moves the curve away.
      end = std::max(end, curve.endTime());
      if (!clip->AddTrack(path, property, std::move(curve)))
        ctx.Error("track {}: no animatable property \"{}\"", i, property);
    }
  }
  if (json.contains("events")) {
    const Json& events = json["events"];
    for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
      const Json& e = events[i];
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
          !e.contains("function") || !e["function"].is_string()) {
        ctx.Error("event {} needs a \"time\" and a \"function\"", i);
        continue;
      }
      AnimationEvent ev{e["time"].get<float>(), e["function"].get<std::string>(),
                        e.contains("arg") ? e["arg"] : Json()};
      end = std::max(end, ev.time);
      clip->events.push_back(std::move(ev));
    }
    // Stable, so events at the same time keep their JSON order, which is also the order Animator
    // calls them in.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Keys up to 0.8 and an event at 1.0 give a length of 1.0. A given length wins even when
  // shorter, and Animator then does not sample past it.
  clip->length = end;
  if (json.contains("length")) {
    if (json["length"].is_number() && json["length"].get<float>() >= 0)
      clip->length = json["length"].get<float>();
    else
      ctx.Error("\"length\" must be a number of seconds, 0 or more");
  }
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>();
  auto it = cache->find(name);
  if (it != cache->end()) return it->second;
  std::string file = "anim/clips/" + name + ".json";
  std::shared_ptr<const AnimationClip> clip;
  if (auto json = Resources::ReadJson(file)) clip = FromJson(*json, name, file);
  (*cache)[name] = clip;  // a miss is cached too: one error line, not one per animator
  return clip;
}

}  // namespace hf
