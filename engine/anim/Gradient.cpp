/*
 * Samples colour ramps and converts them to and from JSON. Colour and alpha keys live in two
 * separate lists, both filled through SetKeys, which sorts them by time. Evaluate relies on that
 * order, because Locate stops at the first key that is not before t. Reading gathers keys in local
 * lists and assigns the gradient in one step at the end.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>

namespace hf {

Color32 Color32::From(Color c) {
  // Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5,
  // which lround takes to 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode m)
    : mode(m) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::TwoColor(Color a, Color b) {
  return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys with equal times keep their given order: with A then B at 0.5, the ramp runs
  // into A and leaves from B, a hard step.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), byTime);
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), byTime);
}

namespace {

// Index of the first key at or after t and the blend factor from the key
// before it; f is 1 past the last key and 0 before the first.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
  size_t i = 0;
  while (i < keys.size() && keys[i].time < t) ++i;
  // Also the result for an empty list, where index 0 names no key; Evaluate rules that out before
  // calling.
  if (i == 0) return {0, 0};
  if (i == keys.size()) return {keys.size() - 1, 1};
  float span = keys[i].time - keys[i - 1].time;
  // Here t lies after key i - 1 and not after key i: keys at 0.2 and 0.6 with t = 0.3 give i = 1
  // and f = 0.1 / 0.4 = 0.25.
  return {i, span > 0 ? (t - keys[i - 1].time) / span : 1};
}

bool IsNumber(const Json& object, const char* key) {
  return object.contains(key) && object[key].is_number();
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  Color out = Color::White();
  if (!colorKeys_.empty()) {
    auto [i, f] = Locate(colorKeys_, t);
    Color c = colorKeys_[i].color;
    // The i > 0 test guards the access to the key before. In Fixed mode key i is taken unmixed, so
    // with keys at 0 and 1 the second colour holds from just above 0.
    if (mode == GradientMode::Blend && i > 0 && f < 1) c = Lerp(colorKeys_[i - 1].color, c, f);
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
  }
  if (!alphaKeys_.empty()) {
    auto [i, f] = Locate(alphaKeys_, t);
    float a = alphaKeys_[i].alpha;
    if (mode == GradientMode::Blend && i > 0 && f < 1) a = Lerp(alphaKeys_[i - 1].alpha, a, f);
    out.a = a;
  }
  return out;
}

// False means a wrong overall shape, true that any problem was logged here. A malformed key also
// ends the read with true, and in both cases g keeps its old value; an unknown mode is logged and
// read as Blend.
bool FieldCodec<Gradient>::Read(const Json& j, Gradient& g, ReadContext& ctx) {
  if (!j.is_object()) return false;
  GradientMode mode = GradientMode::Blend;
  if (j.contains("mode")) {
    const Json& m = j["mode"];
    if (m == "blend")
      mode = GradientMode::Blend;
    else if (m == "fixed")
      mode = GradientMode::Fixed;
    else
      ctx.Error("gradient mode must be \"blend\" or \"fixed\"");
  }
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  if (j.contains("colorKeys")) {
    if (!j["colorKeys"].is_array()) return false;
    for (const Json& k : j["colorKeys"]) {
      GradientColorKey key;
      if (!k.is_object() || !k.contains("color") || !IsNumber(k, "time") ||
          !FieldCodec<Color>::Read(k["color"], key.color, ctx)) {
        ctx.Error("gradient colour key must be {{\"time\": t, \"color\": colour}}");
        return true;
      }
      key.time = k["time"].get<float>();
      // Evaluate takes alpha from the alpha keys alone; a fixed value here keeps a colour's alpha
      // from making two gradients compare unequal.
      key.color.a = 1;
      colors.push_back(key);
    }
  }
  if (j.contains("alphaKeys")) {
    if (!j["alphaKeys"].is_array()) return false;
    for (const Json& k : j["alphaKeys"]) {
      if (!k.is_object() || !IsNumber(k, "time") || !IsNumber(k, "alpha")) {
        ctx.Error("gradient alpha key must be {{\"time\": t, \"alpha\": a}}");
        return true;
      }
      alphas.push_back({k["alpha"].get<float>(), k["time"].get<float>()});
    }
  }
  g = Gradient(std::move(colors), std::move(alphas), mode);
  return true;
}

Json FieldCodec<Gradient>::Write(const Gradient& g, WriteContext& ctx) {
  Json colors = Json::array(), alphas = Json::array();
  for (const GradientColorKey& k : g.colorKeys())
    colors.push_back({{"time", k.time}, {"color", Json::array({k.color.r, k.color.g, k.color.b})}});
  for (const GradientAlphaKey& k : g.alphaKeys())
    alphas.push_back({{"time", k.time}, {"alpha", k.alpha}});
  return Json{{"mode", g.mode == GradientMode::Fixed ? "fixed" : "blend"},
              {"colorKeys", colors},
              {"alphaKeys", alphas}};
}

}  // namespace hf
