// Geometry rebuilt every frame on the CPU (world lines, particles, trails):
// position, texture coordinate and colour per vertex, drawn unlit. Clear()
// keeps the memory so steady frames do not allocate.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

struct ColorVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

struct DynamicMesh {
  std::vector<ColorVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t base() const { return uint32_t(vertices.size()); }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
  }
};

}  // namespace hf
