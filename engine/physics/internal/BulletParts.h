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
#pragma once

#include <btBulletDynamicsCommon.h>

namespace hf::physics_internal {

class PairCache : public btHashedOverlappingPairCache {
 public:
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

}  // namespace hf::physics_internal
