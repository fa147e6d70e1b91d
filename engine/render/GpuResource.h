// GPU-side names of a CPU resource (mesh or texture), filled in lazily by the
// renderer the first time the resource is drawn with GL. Headless runs never
// create names. When the owner is destroyed, its names go onto a release
// queue that the renderer drains on the GL thread at the next frame, so a
// resource can be destroyed from anywhere without a current GL context.
// Names belong to the GL context they were made in: each new context gets a
// new generation, and names from an earlier one are forgotten (they died with
// it) and made afresh on the next draw.
#pragma once

#include <cstdint>
#include <vector>

namespace hf {

struct GpuNames {
  enum class Kind : uint8_t { None, Mesh, Texture };
  Kind kind = Kind::None;
  uint32_t names[3] = {0, 0, 0};  ///< mesh: vao, vbo, ibo; texture: texture name
  uint32_t context = 0;           ///< generation of the GL context that owns the names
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
  /// True when the names exist in the current context; otherwise forgets stale ones.
  bool LiveIn(uint32_t context);
  /// Moves the queued releases into `out` (called by the renderer with GL current).
  static void TakeReleased(std::vector<GpuNames>& out);

  /// Called when a GL context is created; returns its generation.
  static uint32_t NewContext();
};

}  // namespace hf
