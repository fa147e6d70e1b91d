// SkinLook: how a skin colours the ragdoll, as data the renderer applies.
// `shader` names a material preset of the renderer ("Toon", "Metal", "Glow"
// ...); `baseColor` tints every body part; each entry of `parts` overrides the
// colour of one body part group of the ragdoll ("Head", "Torso", "Arms",
// "Hands", "Legs", "Feet"). Parts the list does not name keep `baseColor`.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"

namespace hf {

struct SkinPartColor {
  std::string part;  // body part group name
  Color color;
  static void Describe(TypeBuilder<SkinPartColor>& t) {
    t.Field("part", &SkinPartColor::part).Field("color", &SkinPartColor::color);
  }
};

struct SkinLook {
  std::string shader;  // empty: the renderer's default material
  Color baseColor;
  float smoothness = 0.3f;  // 0 matte .. 1 glossy
  float emission = 0;       // 0 none .. 1 full glow in baseColor
  std::vector<SkinPartColor> parts;

  /// The colour of one body part group: its override, else baseColor.
  Color ColorOf(const std::string& part) const {
    for (const SkinPartColor& p : parts)
      if (p.part == part) return p.color;
    return baseColor;
  }

  static void Describe(TypeBuilder<SkinLook>& t) {
    t.Field("shader", &SkinLook::shader)
        .Field("baseColor", &SkinLook::baseColor)
        .Field("smoothness", &SkinLook::smoothness)
        .Field("emission", &SkinLook::emission)
        .Field("parts", &SkinLook::parts);
  }
};

}  // namespace hf
