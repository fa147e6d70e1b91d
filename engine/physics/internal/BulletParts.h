// The Bullet pieces a physics world is built from, set up so that a level's
// steps do not allocate:
// - PairCache: Bullet's hashed pair cache whose deterministic pass keeps the
//   buffer it sorts the pairs in from step to step (Bullet's own pass makes
//   a new one each step). The pass is Bullet's: pairs visited in descending
//   order of their proxies' unique ids, with Bullet's own sort, so contacts
//   and the solver see exactly what Bullet's pass would give them.
// - ReservedSolver, ReservedDispatcher: Bullet's solver and dispatcher with
//   their scratch lists reserved for a course's worth of bodies and
//   contacts. Capacity only: nothing they compute changes.
// - PoolSizes(): contact manifold and collision algorithm pools sized for a
//   level instead of Bullet's 4096 of each.
// - DynamicsWorld: Bullet's discrete world whose island pass starts with room
//   for a course (see GrowIslandLists).
#pragma once

#include <btBulletDynamicsCommon.h>

namespace hf::physics_internal {

class PairCache : public btHashedOverlappingPairCache {
 public:
  PairCache();
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& info) override;

 private:
  struct Entry {
    int index, uid0, uid1;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.uid0 > b.uid0 || (a.uid0 == b.uid0 && a.uid1 > b.uid1);
    }
  };
  btAlignedObjectArray<Entry> order_;
};

class ReservedSolver : public btSequentialImpulseConstraintSolver {
 public:
  ReservedSolver();
};

class ReservedDispatcher : public btCollisionDispatcher {
 public:
  explicit ReservedDispatcher(btCollisionConfiguration* config);
};

btDefaultCollisionConstructionInfo PoolSizes();

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Room in Bullet's island pass for an island of `bodies` bodies with
  /// `bodies - 1` joints and `manifolds` contact manifolds, given while the
  /// world is still empty.
  ///
  /// The island manager (the bodies and manifolds of one island) and the
  /// solver's island callback (the batch of bodies, manifolds and joints it
  /// hands to the solver) keep lists that are private to Bullet and grow to
  /// each new high-water mark in a level's first steps. They only grow by
  /// being filled, so the world sorts and solves one island of stand-ins:
  /// bodies without mass, tied by joints with no rows, with manifolds of one
  /// point between them (the solver skips a contact between two massless
  /// bodies), none of them in the broadphase. Then everything is taken out
  /// again: the lists keep their room, the manifold pool is back in its
  /// order, and no later step can tell.
  void GrowIslandLists(int bodies, int manifolds);
};

}  // namespace hf::physics_internal
