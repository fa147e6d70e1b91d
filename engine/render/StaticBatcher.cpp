/*
 * Merges renderers that have stood still into one world-space mesh per look and layer, and draws
 * the others singly. Each frame Draw first checks members against the state they joined with,
 * evicting the changed ones and admitting settled ones, then rebuilds dirty batches and submits
 * them. A renderer's batch_ holds its batch index and slot, which must stay in step with the
 * member lists.
 */
#include "engine/render/StaticBatcher.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace hf {
namespace {

// Compares bytes, so even 0 against -0 counts as a change.
bool SameMatrix(const Mat4& a, const Mat4& b) {
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

bool SameLook(const Material& a, const Material& b) {
  return a.color == b.color && a.texture == b.texture && a.lit == b.lit &&
         a.transparent == b.transparent;
}

// The upper 3x3 of the inverse-transpose, as the mesh shader applies it.
Vec3 TransformNormal(const Mat4& inverse, Vec3 n) {
  return {inverse.m[0][0] * n.x + inverse.m[0][1] * n.y + inverse.m[0][2] * n.z,
          inverse.m[1][0] * n.x + inverse.m[1][1] * n.y + inverse.m[1][2] * n.z,
          inverse.m[2][0] * n.x + inverse.m[2][1] * n.y + inverse.m[2][2] * n.z};
}

}  // namespace

StaticBatcher::~StaticBatcher() = default;

void StaticBatcher::Clear() {
  for (Batch& b : batches_)
    for (Member& m : b.members) m.renderer->batch_ = {};
  batches_.clear();
}

int StaticBatcher::batchCount() const {
  int n = 0;
  // Emptied batches stay in the list, because members hold indices into it.
  for (const Batch& b : batches_) n += b.members.empty() ? 0 : 1;
  return n;
}

int StaticBatcher::memberCount() const {
  int n = 0;
  for (const Batch& b : batches_) n += int(b.members.size());
  return n;
}

bool StaticBatcher::Unchanged(MeshRenderer& m, Member& member, const Batch& b) {
  const Mesh* mesh = m.mesh().get();
  if (mesh != member.mesh || mesh->version() != member.meshVersion) return false;
  if (!SameLook(m.material(), b.material) || m.gameObject().layer() != b.layer) return false;
  const Transform& t = m.transform();
  if (t.poseVersion() == member.pose) return true;
  // Written again, perhaps with the pose it had: only a different matrix counts.
  if (!SameMatrix(t.localToWorldMatrix(), member.model)) return false;
  // Remembering the new version lets the next frame skip the matrix comparison.
  member.pose = t.poseVersion();
  return true;
}

void StaticBatcher::Admit(MeshRenderer& m) {
  const Material& look = m.material();
  const int layer = m.gameObject().layer();
  size_t at = 0;
  // An emptied batch with the same look and layer matches too and is filled again.
  while (at < batches_.size() &&
         !(batches_[at].layer == layer && SameLook(batches_[at].material, look)))
    ++at;
  if (at == batches_.size()) {
    batches_.emplace_back();
    batches_.back().material = look;
    batches_.back().layer = layer;
  }
  Batch& b = batches_[at];
  const Transform& t = m.transform();
  m.batch_.batch = int32_t(at);
  m.batch_.slot = uint32_t(b.members.size());
  b.members.push_back({&m, m.mesh().get(), m.mesh()->version(), t.poseVersion(),
                       t.localToWorldMatrix()});
  b.dirty = true;
}

void StaticBatcher::Evict(MeshRenderer& m) {
  MeshRenderer::BatchState& s = m.batch_;
  Batch& b = batches_[size_t(s.batch)];
  // Swap-remove; the member moved into the gap learns its new slot.
  b.members[s.slot] = b.members.back();
  // With members A, B, C, evicting A puts C in slot 0. If the last member is evicted, it is copied
  // onto itself and then popped.
  b.members[s.slot].renderer->batch_.slot = s.slot;
  b.members.pop_back();
  b.dirty = true;
  s.batch = -1;
  // Keeps Draw from counting still frames for this renderer again until Clear resets its state.
  s.moves = true;
}

void StaticBatcher::Forget(MeshRenderer& m) {
  if (m.batch_.batch >= 0) Evict(m);
  m.batch_.stillFrames = 0;
}

void StaticBatcher::Rebuild(Batch& b) {
  std::vector<MeshVertex>& vertices = b.mesh->vertices();
  std::vector<uint32_t>& indices = b.mesh->indices();
  vertices.clear();
  indices.clear();
  for (const Member& member : b.members) {
    const Mat4& model = member.model;
    const Mat4 inverse = model.Inverse();
    const auto base = uint32_t(vertices.size());
    for (const MeshVertex& v : member.mesh->vertices())
      vertices.push_back(
          {model.TransformPoint(v.position), TransformNormal(inverse, v.normal), v.uv});
    // Indices shift past the vertices already merged: after a 24-vertex member, the next one's
    // index 0 becomes 24.
    for (uint32_t i : member.mesh->indices()) indices.push_back(base + i);
  }
  b.mesh->MarkChanged();
  b.dirty = false;
}

void StaticBatcher::Draw(std::span<MeshRenderer* const> renderers, Renderer& r) {
  for (MeshRenderer* m : renderers) {
    MeshRenderer::BatchState& s = m->batch_;
    if (s.batch >= 0) {
      Batch& b = batches_[size_t(s.batch)];
      if (m->mesh() && Unchanged(*m, b.members[s.slot], b)) continue;  // drawn with its batch
      Evict(*m);
    }
    if (!m->mesh()) continue;
    const Transform& t = m->transform();
    if (!s.moves && !m->material().blends()) {
      if (t.poseVersion() == s.pose) {
        // The frame that records a new pose sets the count to 0, so the 30th unchanged frame after
        // it admits the renderer. It is not drawn singly then, since the loop below draws its
        // batch in the same frame.
        if (++s.stillFrames >= kSettleFrames) {
          Admit(*m);
          continue;
        }
      } else {
        s.pose = t.poseVersion();
        s.stillFrames = 0;
      }
    }
    r.DrawMesh(*m->mesh(), m->material(), t.localToWorldMatrix(), m->gameObject().layer());
  }
  // Runs after every renderer has been sorted, so several changes to a batch cost one rebuild.
  for (Batch& b : batches_) {
    if (b.dirty) Rebuild(b);
    if (!b.members.empty())
      r.DrawMeshBatch(*b.mesh, b.material, b.layer, int(b.members.size()));
  }
}

}  // namespace hf
