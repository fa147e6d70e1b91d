#include "engine/physics/internal/BulletParts.h"

namespace hf::physics_internal {

void PairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                           const btDispatcherInfo& info) {
  if (!info.m_deterministicOverlappingPairs) {
    btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
    return;
  }
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  if (order_.capacity() < pairs.size()) order_.reserve(2 * pairs.size());  // no regrowth per pair
  order_.resize(pairs.size());
  for (int i = 0; i < order_.size(); ++i) {
    const btBroadphasePair& p = pairs[i];
    order_[i] = {i, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1,
                 p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
  }
  order_.quickSort(Later{});
  // As in Bullet: a removed pair's slot takes the last pair, and the same
  // position of the order is visited again.
  for (int i = 0; i < order_.size();) {
    btBroadphasePair* pair = &pairs[order_[i].index];
    if (callback->processOverlap(*pair)) {
      removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
    } else {
      ++i;
    }
  }
}

// Room for a course, so that the first steps of a shot do not regrow the
// lists one new high-water mark at a time.
ReservedSolver::ReservedSolver() {
  m_tmpSolverBodyPool.reserve(128);
  m_tmpSolverContactConstraintPool.reserve(256);
  m_tmpSolverNonContactConstraintPool.reserve(128);
  m_tmpSolverContactFrictionConstraintPool.reserve(512);
  m_orderTmpConstraintPool.reserve(256);
  m_orderNonContactConstraintPool.reserve(128);
  m_orderFrictionConstraintPool.reserve(512);
  m_tmpConstraintSizesPool.reserve(64);
}

ReservedDispatcher::ReservedDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
  m_manifoldsPtr.reserve(256);
}

// Bullet's pools hold 4096 of each by default, megabytes that every new world
// (one per shot) builds and that a level never fills; past the pool Bullet
// falls back to its allocator.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace hf::physics_internal
