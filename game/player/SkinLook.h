// SkinLook: how a skin dresses the ragdoll, as data the renderer applies.
// `shader` names a material preset ("Toon" and "Metal" are lit, "Glow" is
// unlit, empty keeps the renderer's material); `baseColor` tints every body
// part; each entry of `parts` restyles one body part group, named as a prefix
// of the figure's body object names, the longest matching name winning
// ("ArmUpperLeft" is an "Arm"; "LegHip" matches "LegHip" before "Leg").
// Body object names begin with one of kBodyParts: the figure's pieces (Head,
// Torso, Arm, Hand, Leg, Foot) and the accessory slots (Hat, Visor, Pack),
// which have no mesh of their own and draw only in skins whose entry gives
// them one. Objects of other names (the ball, the eyes) are never restyled.
// An entry sets the colour (its alpha below 1 draws see-through) and
// optionally a primitive mesh (box, sphere, capsule, cylinder, torus), a
// factor on the object's own scale and a shift of its local position (in its
// parent's units), so an accessory can sit where that skin needs it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"

namespace hf {

struct SkinPartColor {
  std::string part;  // body part group: a prefix of body object names
  Color color;
  std::string mesh;     // empty: the object's own mesh
  Vec3 scale{1, 1, 1};  // factor on the object's own local scale
  Vec3 offset;          // added to the object's own local position
  static void Describe(TypeBuilder<SkinPartColor>& t) {
    t.Field("part", &SkinPartColor::part)
        .Field("color", &SkinPartColor::color)
        .Field("mesh", &SkinPartColor::mesh)
        .Field("scale", &SkinPartColor::scale)
        .Field("offset", &SkinPartColor::offset);
  }
};

struct SkinLook {
  static constexpr std::array<std::string_view, 9> kBodyParts = {
      "Head", "Torso", "Arm", "Hand", "Leg", "Foot", "Hat", "Visor", "Pack"};

  std::string shader;  // empty: the renderer's default material
  Color baseColor;
  float smoothness = 0.3f;  // 0 matte .. 1 glossy
  float emission = 0;       // 0 none .. 1 full glow in baseColor
  std::vector<SkinPartColor> parts;

  /// Whether an object of this name is a piece of the figure a skin restyles.
  static bool IsBodyPart(std::string_view objectName) {
    for (std::string_view p : kBodyParts)
      if (objectName.substr(0, p.size()) == p) return true;
    return false;
  }

  /// The entry for a body object: the one with the longest name that begins
  /// `objectName`, or null.
  const SkinPartColor* PartOf(std::string_view objectName) const {
    const SkinPartColor* best = nullptr;
    for (const SkinPartColor& p : parts)
      if (!p.part.empty() && objectName.substr(0, p.part.size()) == p.part &&
          (!best || p.part.size() > best->part.size()))
        best = &p;
    return best;
  }

  /// The colour for a body object: its entry's, else baseColor.
  Color ColorOf(std::string_view objectName) const {
    const SkinPartColor* p = PartOf(objectName);
    return p ? p->color : baseColor;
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
