#include "engine/physics/internal/BulletParts.h"

#include <memory>
#include <vector>

namespace hf::physics_internal {

// Room for a course's pairs from the start: each shot builds a new world,
// and its first steps would otherwise grow the buffer.
PairCache::PairCache() {
  order_.reserve(512);
}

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

namespace {

// Ties two stand-in bodies into one island and gives the solver nothing.
class IslandLink : public btTypedConstraint {
 public:
  IslandLink(btRigidBody& a, btRigidBody& b)
      : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b) {}
  void getInfo1(btConstraintInfo1* info) override {
    info->m_numConstraintRows = 0;
    info->nub = 0;
  }
  void getInfo2(btConstraintInfo2*) override {}
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }
};

}  // namespace

void DynamicsWorld::GrowIslandLists(int bodies, int manifolds) {
  btDispatcher& dispatcher = *getDispatcher();
  // On an empty world the stand-ins are all the pass sees.
  if (bodies < 2 || m_collisionObjects.size() != 0 || m_constraints.size() != 0 ||
      dispatcher.getNumManifolds() != 0)
    return;

  btSphereShape shape(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> standIns;
  std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(bodies));
  standIns.reserve(proxies.size());
  for (int i = 0; i < bodies; ++i) {
    auto body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &shape));
    // No mass, yet not static, so that the island pass takes it: the solver
    // treats it as fixed and skips every contact between two of them.
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    // Bullet's deterministic manifold order reads the proxies' ids; these
    // proxies belong to no broadphase.
    btBroadphaseProxy& proxy = proxies[static_cast<size_t>(i)];
    proxy.m_clientObject = body.get();
    proxy.m_uniqueId = i;
    body->setBroadphaseHandle(&proxy);
    m_collisionObjects.push_back(body.get());
    standIns.push_back(std::move(body));
  }
  std::vector<std::unique_ptr<IslandLink>> links;
  links.reserve(standIns.size() - 1);
  for (size_t i = 1; i < standIns.size(); ++i) {
    links.push_back(std::make_unique<IslandLink>(*standIns[i - 1], *standIns[i]));
    m_constraints.push_back(links.back().get());
  }
  // One point each: the deterministic island pass skips empty manifolds.
  const btManifoldPoint touch(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), 0);
  std::vector<btPersistentManifold*> made;
  made.reserve(static_cast<size_t>(manifolds));
  for (int i = 0; i < manifolds; ++i) {
    made.push_back(dispatcher.getNewManifold(standIns[size_t(i % bodies)].get(),
                                             standIns[size_t((i + 1) % bodies)].get()));
    made.back()->addManifoldPoint(touch);
  }

  calculateSimulationIslands();
  solveConstraints(getSolverInfo());

  // Released last first, so the pool's free list is as it was.
  for (auto it = made.rbegin(); it != made.rend(); ++it) dispatcher.releaseManifold(*it);
  m_constraints.resize(0);
  m_sortedConstraints.resize(0);
  m_collisionObjects.resize(0);
  for (auto& body : standIns) body->setBroadphaseHandle(nullptr);
}

}  // namespace hf::physics_internal
