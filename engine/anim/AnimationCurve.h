// AnimationCurve: a float function of time drawn by keyframes. Between two
// keys the curve is a cubic Hermite segment using the left key's out tangent
// and the right key's in tangent (slopes, value per second); an infinite
// tangent on either side makes the segment hold the left key's value (a
// step). Outside the keys the curve holds the first or last value; a NaN
// time gives the first key's value. A curve without keys is 0 everywhere.
//
// JSON (as a component field or inside an animation clip):
//   {"keys": [[time, value, inTangent, outTangent], [time, value], ...]}
// or just the list of keys. A key may also be an object
// {"time", "value", "inTangent", "outTangent"}; missing tangents are 0, and
// null stands for an infinite (stepped) tangent.
#pragma once

#include <limits>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace hf {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  static constexpr float kStep = std::numeric_limits<float>::infinity();

  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// The value v from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float v);
  /// An S-curve from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Inserts a key in time order; returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void Clear() { keys_.clear(); }
  int length() const { return static_cast<int>(keys_.size()); }
  /// Time of the last key (0 without keys).
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
  static bool Read(const Json& j, AnimationCurve& curve, ReadContext& ctx);
  static Json Write(const AnimationCurve& curve, WriteContext& ctx);
};

}  // namespace hf
