// SkinLook: how a skin colours the ragdoll, as data the renderer applies.
// `shader` names a material preset ("Toon" and "Metal" are lit, "Glow" is
// unlit, empty keeps the renderer's material); `baseColor` tints every body
// part; each entry of `parts` overrides the colour of one body part group,
// named as a prefix of the ragdoll's body object names ("Head", "Torso",
// "Arm", "Hand", "Leg", "Foot": "ArmUpperLeft" is an "Arm"). Objects no entry
// names keep `baseColor`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"

namespace hf {

struct SkinPartColor {
  std::string part;  // body part group: a prefix of body object names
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

  /// The colour for a body object: the entry with the longest name that begins
  /// `objectName`, else baseColor.
  Color ColorOf(std::string_view objectName) const {
    const SkinPartColor* best = nullptr;
    for (const SkinPartColor& p : parts)
      if (!p.part.empty() && objectName.substr(0, p.part.size()) == p.part &&
          (!best || p.part.size() > best->part.size()))
        best = &p;
    return best ? best->color : baseColor;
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
