/*
 * Builds and samples keyframe curves and converts them to and from JSON. Evaluate finds its
 * segment by binary search, so keys_ must stay sorted by time: the constructor sorts, and AddKey
 * inserts at the right place. The codec passes its finished list through the constructor, so JSON
 * keys may come in any order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace hf {

// Stable, so keys with equal times keep their given order. Two such keys between others make a
// jump: with values 0 then 5, the curve reads 5 at that time.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 10) to (2, 20) the slope is 5 at both ends, which makes the cubic a straight line.
  // Equal times would divide by zero, so they get slope 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  // Puts the key after others of the same time. The index is taken before insert, which may
  // invalidate pos.
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                              [](float t, const Keyframe& k) { return t < k.time; });
  int index = static_cast<int>(pos - keys_.begin());
  keys_.insert(pos, key);
  return index;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN fails both end checks below and would find no segment: the curve is
  // total, and a NaN time reads as the start.
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; the segment is [it - 1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Tested before the blend, where an infinite slope would give infinity or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  // s runs from 0 to 1, so slopes per second are scaled by dt below. Flat keys (0, 0) and (2, 10)
  // at t = 1 give s = 0.5, h01 = 0.5 and the value 5.
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {

bool ReadTangent(const Json& j, float& out) {
  if (j.is_null()) {
    out = AnimationCurve::kStep;
    return true;
  }
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

// The reverse of ReadTangent. An infinity of either sign becomes null, which reads back as kStep.
Json WriteTangent(float v) {
  return std::isinf(v) ? Json() : Json(v);
}

bool ReadKey(const Json& j, Keyframe& k) {
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4) return false;
    if (!j[0].is_number() || !j[1].is_number()) return false;
    k.time = j[0].get<float>();
    k.value = j[1].get<float>();
    if (j.size() == 4) return ReadTangent(j[2], k.inTangent) && ReadTangent(j[3], k.outTangent);
    return true;
  }
  if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
  if (!j["time"].is_number() || !j["value"].is_number()) return false;
  k.time = j["time"].get<float>();
  k.value = j["value"].get<float>();
  if (j.contains("inTangent") && !ReadTangent(j["inTangent"], k.inTangent)) return false;
  if (j.contains("outTangent") && !ReadTangent(j["outTangent"], k.outTangent)) return false;
  return true;
}

}  // namespace

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve, ReadContext& ctx) {
  const Json* keys = &j;
  if (j.is_object()) {
    if (!j.contains("keys")) return false;
    keys = &j["keys"];
  }
  if (!keys->is_array()) return false;
  std::vector<Keyframe> out;
  out.reserve(keys->size());
  for (size_t i = 0; i < keys->size(); ++i) {
    Keyframe k;
    if (!ReadKey((*keys)[i], k)) {
      ctx.Error("curve key {} must be [time, value] or [time, value, inTangent, outTangent]", i);
      return true;  // reported once here; the curve keeps its previous keys
    }
    out.push_back(k);
  }
  curve = AnimationCurve(std::move(out));
  return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, WriteContext&) {
  // Starts as an array so that a curve without keys is written as [], not as null, which Read
  // would refuse.
  Json keys = Json::array();
  for (const Keyframe& k : curve.keys())
    keys.push_back(
        Json::array({k.time, k.value, WriteTangent(k.inTangent), WriteTangent(k.outTangent)}));
  return Json{{"keys", keys}};
}

}  // namespace hf
