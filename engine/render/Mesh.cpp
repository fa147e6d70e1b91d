/*
 * Checks edited mesh data and derives its bounds. The version rises before the checks, so a mesh
 * that ends up emptied or trimmed also counts as changed.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace hf {

void Mesh::MarkChanged() {
  ++version_;
  for (uint32_t i : indices_) {
    if (i >= vertices_.size()) {
      HF_LOG_ERROR("mesh '{}': index {} is past its {} vertices; the mesh is emptied", name_, i,
                   vertices_.size());
      vertices_.clear();
      indices_.clear();
      // Needed right after the clear, which invalidates the iterators of this loop.
      break;
    }
  }
  if (indices_.size() % 3 != 0) {
    HF_LOG_ERROR("mesh '{}': {} indices is not a whole number of triangles; the last are dropped",
                 name_, indices_.size());
    indices_.resize(indices_.size() / 3 * 3);
  }
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const auto& v : vertices_) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], v.position[a]);
      hi[a] = std::max(hi[a], v.position[a]);
    }
  }
  // Stored as midpoint and half size: x from -1 to 3 gives 1 and 2. Vertices no triangle uses
  // count too.
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace hf
