// GPU-side names of a CPU resource (mesh or texture), filled in lazily by the
// renderer the first time the resource is drawn with GL. Headless runs never
// create names. When the owner is destroyed, its names go onto a release
// queue that the renderer drains on the GL thread at the next frame, so a
// resource can be destroyed from anywhere without a current GL context.
#pragma once

#include <cstdint>
#include <vector>

namespace hf {

struct GpuNames {
  enum class Kind : uint8_t { None, Mesh, Texture };
  Kind kind = Kind::None;
  uint32_t names[3] = {0, 0, 0};  ///< mesh: vao, vbo, ibo; texture: texture name
};

struct GpuResource {
  GpuNames gpu;
  uint64_t uploadedVersion = 0;  ///< owner's version at the last upload (0: never)

  GpuResource() = default;
  GpuResource(const GpuResource&) = delete;
  GpuResource& operator=(const GpuResource&) = delete;
  ~GpuResource() { Release(); }

  /// Queues the names for deletion and forgets them.
  void Release();
  /// Moves the queued releases into `out` (called by the renderer with GL current).
  static void TakeReleased(std::vector<GpuNames>& out);
};

}  // namespace hf
