/*
 * Stores which layers collide as one 32-bit row per layer, where bit b of row a is set when a and
 * b collide. Set() writes both halves to keep the matrix symmetric, so Mask() can return a single
 * row as the full answer. FromJson() starts from the default matrix, reads the names, then clears
 * the ignored pairs, which may refer to those names.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace hf {

namespace {
bool InRange(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

// Name() returns a reference, so an out-of-range layer needs a string that outlives the call.
const std::string& EmptyName() {
  static const std::string kEmpty;
  return kEmpty;
}
}  // namespace

LayerMatrix::LayerMatrix() {
  rows_.fill(kAllLayers);
  names_[0] = "Default";
}

bool LayerMatrix::Collides(int a, int b) const {
  // The range checks come first because they guard both the array index and the shift, which is
  // undefined for a negative count or one of 32 and up.
  return InRange(a) && InRange(b) && ((rows_[a] >> b) & 1u) != 0;
}

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) {
    HF_LOG_ERROR("LayerMatrix: layer pair ({}, {}) out of range 0..31", a, b);
    return;
  }
  if (collide) {
    // For (2, 5), row 2 gains bit 5 and row 5 gains bit 2.
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

uint32_t LayerMatrix::Mask(int layer) const {
  return InRange(layer) ? rows_[layer] : 0u;
}

const std::string& LayerMatrix::Name(int layer) const {
  return InRange(layer) ? names_[layer] : EmptyName();
}

void LayerMatrix::SetName(int layer, std::string name) {
  if (!InRange(layer)) {
    HF_LOG_ERROR("LayerMatrix: layer {} out of range 0..31", layer);
    return;
  }
  names_[layer] = std::move(name);
}

int LayerMatrix::Find(std::string_view name) const {
  // Unnamed layers hold an empty string, so an empty query would otherwise match the first of
  // them.
  if (name.empty()) return -1;
  // When two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

uint32_t LayerMatrix::MaskOf(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = Find(n);
    if (layer < 0)
      HF_LOG_ERROR("LayerMatrix: no layer named '{}'", n);
    else
      mask |= 1u << layer;
  }
  return mask;
}

LayerMatrix LayerMatrix::FromJson(const nlohmann::json& j, std::string_view source) {
  LayerMatrix m;
  if (!j.is_object()) {
    HF_LOG_ERROR("{}: physics layers must be a JSON object; using the default matrix", source);
    return m;
  }
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_array() || it->size() > kLayerCount) {
      HF_LOG_ERROR("{}: 'layers' must be an array of at most 32 names", source);
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const auto& n = (*it)[i];
        if (n.is_string())
          m.names_[i] = n.get<std::string>();
        else
          HF_LOG_ERROR("{}: layers[{}] is not a string", source, i);
      }
    }
  }
  // Must run after the names are read, since Find() searches m.
  auto layerOf = [&](const nlohmann::json& v) -> int {
    // is_number_integer() is also true for unsigned values, so this test goes first. Comparing at
    // 64 bits rejects 4294967298, which would narrow to layer 2.
    if (v.is_number_unsigned())
      return v.get<uint64_t>() < uint64_t(kLayerCount) ? int(v.get<uint64_t>()) : -1;
    if (v.is_number_integer()) {
      // Wide first: a huge number must not wrap into a valid layer.
      int64_t l = v.get<int64_t>();
      return l >= 0 && l < int64_t(kLayerCount) ? int(l) : -1;
    }
    if (v.is_string()) return m.Find(v.get<std::string>());
    return -1;
  };
  if (auto it = j.find("ignore"); it != j.end()) {
    if (!it->is_array()) {
      HF_LOG_ERROR("{}: 'ignore' must be an array of layer pairs", source);
      return m;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& p = (*it)[i];
      // The shape test guards p[0] and p[1]; anything but a two-element array becomes -1 and is
      // logged below.
      int a = p.is_array() && p.size() == 2 ? layerOf(p[0]) : -1;
      int b = p.is_array() && p.size() == 2 ? layerOf(p[1]) : -1;
      if (a < 0 || b < 0) {
        HF_LOG_ERROR("{}: ignore[{}] is not a pair of known layers: {}", source, i, p.dump());
        continue;
      }
      m.Set(a, b, false);
    }
  }
  return m;
}

}  // namespace hf
