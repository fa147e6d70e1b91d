// Which of the 32 physics layers collide with which: a symmetric 32x32
// matrix (all pairs collide by default) plus optional layer names. Applied by
// the physics world to contacts, triggers and queries alike.
//
// JSON form (the PhysicsLayers configuration asset):
//   { "layers": ["Default", "", "Ragdoll", ...],      // index = layer, up to 32
//     "ignore": [["Ragdoll", "Ragdoll"], [2, 5]] }    // pairs that never touch
// A pair names layers by name or by number. Bad entries are logged and skipped.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsTypes.h"

namespace hf {

class LayerMatrix {
 public:
  LayerMatrix();

  /// Out-of-range layers never collide.
  bool Collides(int a, int b) const;
  /// Sets both (a, b) and (b, a); out-of-range layers are logged and ignored.
  void Set(int a, int b, bool collide);
  /// Bit i set when `layer` collides with layer i (0 for an out-of-range layer).
  uint32_t Mask(int layer) const;

  const std::string& Name(int layer) const;
  void SetName(int layer, std::string name);
  /// Layer with this name, or -1.
  int Find(std::string_view name) const;
  /// Bits of the named layers; unknown names are logged and add nothing.
  uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

  /// Reads the JSON form above into a default matrix; `source` names the file in log lines.
  static LayerMatrix FromJson(const nlohmann::json& j, std::string_view source);

  bool operator==(const LayerMatrix&) const = default;

 private:
  std::array<uint32_t, kLayerCount> rows_;
  std::array<std::string, kLayerCount> names_;
};

}  // namespace hf
