/*
 * Forwards static calls from game code to the current PhysicsSystem and turns collider ids into
 * component pointers. The NonAlloc overlap queries let the world write ids into a buffer borrowed
 * from the system, then copy the matching components to the caller's span. The allocating forms
 * repeat those queries with a larger array until a slot stays free.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace hf {

namespace {
// Rays longer than this are cut: Bullet's ray test works on float AABBs.
constexpr float kMaxRay = 1e5f;

// Ids without a component are skipped and the rest packed together, so the count can be lower than
// ids.size(). `out` needs room for every id, as the writes are not bounds-checked.
int ToComponents(PhysicsSystem& s, std::span<const ColliderId> ids, std::span<Collider*> out) {
  int n = 0;
  for (ColliderId id : ids)
    if (Collider* c = s.ColliderFor(id)) out[n++] = c;
  return n;
}
}  // namespace

int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results,
                                   uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& s = PhysicsSystem::Get();
  std::span<ColliderId> ids = s.QueryBuffer(results.size());
  const int n = s.world().OverlapSphere(center, radius, ids, layerMask, triggers);
  return ToComponents(s, ids.first(n), results);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> out(64);
  for (;;) {
    const int n = OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    // A full array may have left hits out, so 63 hits end the loop while 64 cause another query
    // with 256 slots.
    if (n < int(out.size())) {
      out.resize(n);
      return out;
    }
    out.resize(out.size() * 4);
  }
}

int Physics::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, std::span<Collider*> results,
                                Quat rotation, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& s = PhysicsSystem::Get();
  std::span<ColliderId> ids = s.QueryBuffer(results.size());
  const int n = s.world().OverlapBox(center, halfExtents, ids, layerMask, triggers, rotation);
  return ToComponents(s, ids.first(n), results);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                           uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out(64);
  for (;;) {
    const int n = OverlapBoxNonAlloc(center, halfExtents, out, rotation, layerMask, triggers);
    // Grows as OverlapSphere() does: 64 slots, then 256, then 1024.
    if (n < int(out.size())) {
      out.resize(n);
      return out;
    }
    out.resize(out.size() * 4);
  }
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& s = PhysicsSystem::Get();
  RayHit r;
  // The default infinite distance becomes kMaxRay here, so the world gets a finite ray.
  if (!s.world().Raycast(origin, direction, std::min(maxDistance, kMaxRay), r, layerMask, triggers))
    return false;
  Collider* c = s.ColliderFor(r.collider);
  // `hit` is written only past this point, so a false result leaves the caller's struct as it was.
  if (!c) return false;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.point = r.point;
  hit.normal = r.normal;
  hit.distance = r.distance;
  return true;
}

Vec3 Physics::gravity() {
  return PhysicsSystem::Get().world().Gravity();
}
void Physics::SetGravity(Vec3 g) {
  PhysicsSystem::Get().world().SetGravity(g);
}

int Physics::NameToLayer(std::string_view name) {
  return PhysicsSystem::Get().layers().Find(name);
}

// The view does not own its text; copy the name to keep it across a layer change.
std::string_view Physics::LayerToName(int layer) {
  return PhysicsSystem::Get().layers().Name(layer);
}

uint32_t Physics::GetMask(std::initializer_list<std::string_view> names) {
  return PhysicsSystem::Get().layers().MaskOf(names);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsSystem& s = PhysicsSystem::Get();
  // Edits a copy and hands the whole matrix back through SetLayers(). An out-of-range pair is
  // logged by Set() and leaves the copy unchanged, but SetLayers() still runs.
  LayerMatrix m = s.layers();
  m.Set(a, b, !ignore);
  s.SetLayers(m);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // Out-of-range layers never collide, so they are reported as ignored.
  return !PhysicsSystem::Get().layers().Collides(a, b);
}

}  // namespace hf
