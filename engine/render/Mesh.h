// A triangle mesh on the CPU: positions, normals and texture coordinates with
// 32-bit indices, counter-clockwise front faces. Edit the arrays, then call
// MarkChanged() so the renderer uploads the new data before the next draw and
// the bounds are recomputed. Meshes are shared through std::shared_ptr; a mesh
// renderer that swaps meshes at run time just points at another one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"

namespace hf {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  std::vector<MeshVertex>& vertices() { return vertices_; }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  std::vector<uint32_t>& indices() { return indices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }

  /// Call after editing vertices or indices: bumps the version and recomputes the bounds.
  /// Indices that point past the vertex array are logged and the mesh is emptied.
  void MarkChanged();
  uint64_t version() const { return version_; }
  /// Local-space axis-aligned bounds of the vertices.
  const Bounds& bounds() const { return bounds_; }

  /// GPU copy, managed by the renderer.
  GpuResource& gpu() const { return gpu_; }

 private:
  std::string name_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  uint64_t version_ = 1;
  mutable GpuResource gpu_;
};

}  // namespace hf
