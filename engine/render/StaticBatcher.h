// StaticBatcher: draws the mesh renderers that stay put as a few big meshes,
// one per look (texture, colour, lit or not) and layer, so a level's walls,
// floors and props cost a handful of draw calls instead of one each.
//  - A renderer becomes a member once its world pose has not changed for
//    kSettleFrames frames (a scene's opening animations are over by then) and
//    its material does not blend (blended meshes are sorted one by one).
//  - A member whose pose, mesh or material changes, or that is disabled, is
//    taken out of its batch in the same frame and drawn on its own from then
//    on: it has shown that it moves, and batches are not rebuilt for it
//    again. A pose that is written again with the same value is no change.
//  - A batch holds the members' vertices in world space (normals through the
//    same inverse-transpose the mesh shader uses) and is rebuilt when its
//    members change; a frame with no change rebuilds and allocates nothing.
// The renderer's counts are those of the members (meshesDrawn and
// meshTriangles come out as without batching); only drawCalls shrink.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hf {

class MeshRenderer;
class Renderer;

class StaticBatcher {
 public:
  static constexpr int kSettleFrames = 30;

  StaticBatcher() = default;
  StaticBatcher(const StaticBatcher&) = delete;
  StaticBatcher& operator=(const StaticBatcher&) = delete;
  /// Leaves the members alone: they may be gone already.
  ~StaticBatcher();

  /// One frame: every renderer that is not a member goes to `r` on its own,
  /// then every batch with members. `renderers` are the enabled ones.
  void Draw(std::span<MeshRenderer* const> renderers, Renderer& r);
  /// A renderer is disabled or destroyed: it leaves its batch.
  void Forget(MeshRenderer& m);
  /// Every batch emptied and the members told; they start over as candidates.
  /// The members must still be alive (disabled ones have been forgotten).
  void Clear();

  /// Batches with at least one member.
  int batchCount() const;
  /// Renderers drawn through a batch.
  int memberCount() const;

 private:
  struct Member {
    MeshRenderer* renderer;
    const Mesh* mesh;
    uint64_t meshVersion;
    uint32_t pose;
    Mat4 model;
  };
  struct Batch {
    Material material;
    int layer = 0;
    std::vector<Member> members;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("static batch");
    bool dirty = false;
  };

  /// Whether a member still looks and stands as when it joined.
  static bool Unchanged(MeshRenderer& m, Member& member, const Batch& b);
  void Admit(MeshRenderer& m);
  void Evict(MeshRenderer& m);
  static void Rebuild(Batch& b);

  std::vector<Batch> batches_;
};

}  // namespace hf
