// Contact and trigger events of the last step: every touching point of an
// allowed collider pair (Bullet's manifolds and the sweeps), sorted by pair,
// compared with the pairs of the step before.
#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

// Stores a point under its pair with the lower collider index first, so both orders of the same
// two colliders fall into one group. For c0 = 7 and c1 = 3 the pair is (3, 7), and the point's ids
// and normal are turned round to match.
void PhysicsWorld::Impl::PushRaw(uint32_t c0, uint32_t c1, bool trigger, float distance,
                                 const ContactPoint* cp) {
  RawPoint r;
  const bool swap = c1 < c0;
  const uint32_t lo = swap ? c1 : c0, hi = swap ? c0 : c1;
  // The generations make a pair with a reused slot differ from the old pair at the same index.
  r.pair = {lo, hi, colliders[lo].generation, colliders[hi].generation, trigger};
  // std::sort is not stable, so the arrival number keeps points of one pair in a fixed order.
  r.order = uint32_t(raw.size());
  r.distance = distance;
  r.hasPoint = cp != nullptr;
  if (cp) {
    r.cp = *cp;
    if (swap) {
      std::swap(r.cp.thisCollider, r.cp.otherCollider);
      r.cp.normal = -r.cp.normal;
    }
  }
  raw.push_back(r);
}

// Starts by emptying raw, so points from any other source must be pushed after this call and
// before BuildEvents.
void PhysicsWorld::Impl::CollectPairs() {
  raw.clear();
  const int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = man->getBody0();
    const btCollisionObject* o1 = man->getBody1();
    for (int k = 0; k < man->getNumContacts(); ++k) {
      const btManifoldPoint& pt = man->getContactPoint(k);
      // The point's index tells which child of a compound was touched, so one manifold between two
      // bodies can yield several collider pairs.
      const uint32_t c0 = ColliderOf(o0, pt.m_index0);
      const uint32_t c1 = ColliderOf(o1, pt.m_index1);
      if (c0 == kNone || c1 == kNone) continue;
      bool trigger;
      if (!PairAllowed(c0, c1, trigger)) continue;
      ContactPoint cp;
      cp.point = ToHf(pt.getPositionWorldOnB());
      cp.normal = ToHf(pt.m_normalWorldOnB);  // from o1 towards o0
      cp.separation = pt.getDistance();
      cp.thisCollider = ColliderIdOf(c0);
      cp.otherCollider = ColliderIdOf(c1);
      PushRaw(c0, c1, trigger, pt.getDistance(), &cp);
    }
  }
}

// Turns raw into this step's events by grouping equal pairs and comparing them with previous. Runs
// once per step, as the final swap makes this step's pairs the reference for the next.
void PhysicsWorld::Impl::BuildEvents() {
  std::sort(raw.begin(), raw.end(), [](const RawPoint& x, const RawPoint& y) {
    return x.pair.Key() != y.pair.Key() ? x.pair < y.pair : x.order < y.order;
  });
  current.clear();
  contactBegins.clear();
  contactPoints.clear();
  triggerEnters.clear();
  triggerExits.clear();
  for (size_t i = 0; i < raw.size();) {
    size_t end = i;
    // The closest point decides for the group: distances 0.02 and -0.01 give -0.01, which begins a
    // new pair, while 0.02 alone only continues a known one.
    float minDist = raw[i].distance;
    while (end < raw.size() && raw[end].pair == raw[i].pair) {
      minDist = std::min(minDist, raw[end].distance);
      ++end;
    }
    const Pair& p = raw[i].pair;
    // The search relies on previous being sorted, which holds because it was the current list of
    // the step before.
    const bool known = std::binary_search(previous.begin(), previous.end(), p);
    // A pair begins when it really touches; Bullet keeps near points for a
    // while, and those keep a known pair alive without re-announcing it.
    if (known || minDist <= 0) {
      current.push_back(p);
      if (!known) {
        if (p.trigger) {
          const bool hiIsTrigger =
              colliders[p.hi].desc.isTrigger && !colliders[p.lo].desc.isTrigger;
          // The lower index is taken as the trigger unless only the higher one is; with two
          // triggers the lower stays first.
          TriggerEvent e{ColliderIdOf(p.lo), ColliderIdOf(p.hi)};
          if (hiIsTrigger) std::swap(e.trigger, e.other);
          triggerEnters.push_back(e);
        } else {
          ContactEvent e;
          e.a = ColliderIdOf(p.lo);
          e.b = ColliderIdOf(p.hi);
          e.bodyA = IdOf(colliders[p.lo].body);
          e.bodyB = IdOf(colliders[p.hi].body);
          // The event refers to its points by position in the shared list. With 5 points stored
          // and 2 touching ones added, it gets first 5 and count 2.
          e.firstPoint = uint32_t(contactPoints.size());
          for (size_t k = i; k < end; ++k)
            if (raw[k].hasPoint && raw[k].distance <= 0) contactPoints.push_back(raw[k].cp);
          e.pointCount = uint32_t(contactPoints.size()) - e.firstPoint;
          // A pair may have been pushed without a point, and then there is no place at which to
          // measure velocity.
          if (e.pointCount > 0) {
            const Vec3 at = contactPoints[e.firstPoint].point;
            e.relativeVelocity = ApproachVelocity(colliders[p.lo].body, at) -
                                 ApproachVelocity(colliders[p.hi].body, at);
          }
          contactBegins.push_back(e);
        }
      }
    }
    i = end;
  }
  // `current` is sorted: raw was sorted by pair.
  for (const Pair& p : previous) {
    // Only trigger pairs report an end; contact pairs drop out silently.
    if (!p.trigger || std::binary_search(current.begin(), current.end(), p)) continue;
    const ColliderSlot& lo = colliders[p.lo];
    const ColliderSlot& hi = colliders[p.hi];
    // No exit is sent when either collider was destroyed since, even if its slot now holds a new
    // one.
    if (!lo.alive || !hi.alive || lo.generation != p.genLo || hi.generation != p.genHi) continue;
    TriggerEvent e{ColliderIdOf(p.lo), ColliderIdOf(p.hi)};
    if (hi.desc.isTrigger && !lo.desc.isTrigger) std::swap(e.trigger, e.other);
    triggerExits.push_back(e);
  }
  std::swap(previous, current);
}

// Velocity of a body at world point p, linear part plus spin; the world itself counts as still.
// With velocity (1, 0, 0), spin (0, 0, 2) and p one unit along x from the centre of mass, the
// result is (1, 2, 0).
Vec3 PhysicsWorld::Impl::ApproachVelocity(uint32_t body, Vec3 p) const {
  if (body == kNone) return {};
  const BodySlot& b = bodies[body];
  return ToHf(b.prevVelocity + b.prevAngular.cross(ToBt(p) - b.prevCom.getOrigin()));
}

// ============================================================================

std::span<const ContactEvent> PhysicsWorld::ContactBegins() const {
  // A view into the list that the next BuildEvents clears and refills, so callers must copy what
  // they want to keep.
  return impl_->contactBegins;
}

std::span<const ContactPoint> PhysicsWorld::ContactPoints(const ContactEvent& e) const {
  // Guards against an event whose range no longer fits the current list. The sum is done in size_t
  // so that it can't wrap at 32 bits.
  if (size_t(e.firstPoint) + e.pointCount > impl_->contactPoints.size()) return {};
  return std::span<const ContactPoint>(impl_->contactPoints).subspan(e.firstPoint, e.pointCount);
}

// Like the contact lists, this view and the one for exits last only until the next BuildEvents.
std::span<const TriggerEvent> PhysicsWorld::TriggerEnters() const {
  return impl_->triggerEnters;
}
std::span<const TriggerEvent> PhysicsWorld::TriggerExits() const {
  return impl_->triggerExits;
}
}  // namespace hf
