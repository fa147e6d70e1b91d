// How a surface looks: a colour (multiplied with the texture when there is
// one), lit by the scene's directional light plus ambient or unlit, and
// blended when its alpha is below 1 or `transparent` is set. Transparent
// surfaces draw after the opaque ones, far to near, without writing depth.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace hf {

struct Material {
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  ///< optional; sampled with the mesh's uv
  bool lit = true;
  bool transparent = false;  ///< blend even when color.a is 1 (a texture with alpha)

  bool blends() const { return transparent || color.a < 1.0f; }
  static Material Lit(Color c) { return {c, nullptr, true, false}; }
  static Material Unlit(Color c) { return {c, nullptr, false, false}; }
};

}  // namespace hf
