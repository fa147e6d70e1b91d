// Overlap and ray queries: layer masks, triggers, fixed buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/engine/physics/WorldFixtures.h"

namespace hf {
namespace {

using namespace test;

TEST(PhysicsQueries, BoxQueryFillsAFixedBufferAndIgnoresTheRest) {
  PhysicsWorld w;
  std::vector<ColliderId> made;
  for (int i = 0; i < 20; ++i) {
    ColliderId c = w.CreateCollider({}, Box({0.2f, 0.2f, 0.2f}));
    // Centres run from z = 0 to 9.5, all inside the query below.
    w.SetStaticPose(c, {0, 0, 0.5f * i}, {});
    made.push_back(c);
  }
  ColliderId away = w.CreateCollider({}, Box({0.2f, 0.2f, 0.2f}));
  // At y = 5 this box lies outside the query, which reaches only y = 1.
  w.SetStaticPose(away, {0, 5, 0}, {});

  std::array<ColliderId, 15> small;
  // The second argument is half extents: 5 - 6 to 5 + 6 covers z from -1 to 11 and so all 20
  // boxes. The result is the number written, capped by the buffer, not the number found.
  const int n = w.OverlapBox({0, 0, 5}, {1, 1, 6}, small);
  EXPECT_EQ(n, 15);
  // The kept entries are sorted by id, but the test does not say which 15 of the 20 are kept.
  EXPECT_TRUE(std::is_sorted(small.begin(), small.end(),
                             [](ColliderId a, ColliderId b) { return a.index < b.index; }));
  for (ColliderId c : small) EXPECT_NE(std::find(made.begin(), made.end(), c), made.end());

  std::array<ColliderId, 32> big;
  ASSERT_EQ(w.OverlapBox({0, 0, 5}, {1, 1, 6}, big), 20);
  // Ids rise in creation order here, so the sorted result equals the list of boxes as made.
  EXPECT_TRUE(std::equal(made.begin(), made.end(), big.begin()));
}

struct FilterCase {
  const char* name;
  uint32_t mask;
  QueryTriggers triggers;
  // indices into {solid on 0, solid on 3, trigger on 0, two children on 3 of one body}
  std::vector<int> expected;
};

TEST(PhysicsQueries, OverlapsHonourLayerMaskAndTriggers) {
  PhysicsWorld w;
  // Filled in creation order, which is also id order, so the expected indices below must be
  // ascending. The child away from the query is left out on purpose: a result that named it would
  // match no case.
  std::vector<ColliderId> c;
  c.push_back(w.CreateCollider({}, Box({1, 1, 1}, 0)));
  c.push_back(w.CreateCollider({}, Box({1, 1, 1}, 3)));
  c.push_back(w.CreateCollider({}, Trigger(Sphere(0.5f, 0))));
  BodyDesc bd;
  bd.position = {0, 0.6f, 0};
  BodyId body = w.CreateBody(bd);
  c.push_back(w.CreateCollider(body, Sphere(0.2f, 3)));
  ColliderDesc child = Sphere(0.2f, 3);
  child.center = {0, 0, 3};  // a second child, away from the query
  w.CreateCollider(body, child);
  c.push_back(w.CreateCollider(body, Sphere(0.1f, 3)));  // third child, inside
  const FilterCase cases[] = {
      {"everything", kAllLayers, QueryTriggers::Collide, {0, 1, 2, 3, 4}},
      {"no triggers", kAllLayers, QueryTriggers::Ignore, {0, 1, 3, 4}},
      {"layer 3 only", 1u << 3, QueryTriggers::Collide, {1, 3, 4}},
      {"layer 0 only", 1u << 0, QueryTriggers::Collide, {0, 2}},
      {"layer 0 solids", 1u << 0, QueryTriggers::Ignore, {0}},
      {"nothing", 0, QueryTriggers::Collide, {}},
  };
  for (const FilterCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    std::vector<ColliderId> expected;
    for (int i : fc.expected) expected.push_back(c[i]);
    std::array<ColliderId, 8> out;
    // No step has run, so queries must see colliders as soon as they are created. The sphere
    // reaches up to y = 0.65, and the small third child starts at 0.6 - 0.1 = 0.5.
    int n = w.OverlapSphere({0, 0.3f, 0}, 0.35f, out, fc.mask, fc.triggers);
    // Only the first n entries belong to this query; the buffer is reused, so the rest may be left
    // from an earlier one.
    EXPECT_EQ(std::vector<ColliderId>(out.begin(), out.begin() + n), expected) << "sphere";
    n = w.OverlapBox({0, 0.3f, 0}, {0.3f, 0.3f, 0.3f}, out, fc.mask, fc.triggers);
    EXPECT_EQ(std::vector<ColliderId>(out.begin(), out.begin() + n), expected) << "box";
  }
}

TEST(PhysicsQueries, SphereQueryCountsTouchingAndInsideOnly) {
  PhysicsWorld w;
  ColliderId inside = w.CreateCollider({}, Sphere(0.1f));
  ColliderId touching = w.CreateCollider({}, Sphere(0.5f));
  // The near surface is at 1.49 - 0.5 = 0.99, just 1 cm inside the query radius of 1.
  w.SetStaticPose(touching, {0, 0, 1.49f}, {});
  ColliderId outside = w.CreateCollider({}, Sphere(0.5f));
  // The near surface is at 1.6 - 0.5 = 1.1, so it misses by 10 cm.
  w.SetStaticPose(outside, {0, 0, -1.6f}, {});
  std::array<ColliderId, 4> out;
  const int n = w.OverlapSphere({}, 1, out);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out[0], inside);
  EXPECT_EQ(out[1], touching);
  (void)outside;
}

TEST(PhysicsQueries, RaycastFindsTheNearestPassingCollider) {
  PhysicsWorld w;
  ColliderId gate = w.CreateCollider({}, Trigger(Box({2, 2, 0.1f})));
  w.SetStaticPose(gate, {0, 0, 1}, {});
  ColliderId wall = w.CreateCollider({}, Box({2, 2, 0.2f}, 4));
  w.SetStaticPose(wall, {0, 0, 3}, {});
  BodyId body = Body(w, {0, 0, 6}, Sphere(0.3f, 2), 1, false);
  ColliderDesc second = Sphere(0.5f, 2);
  // The offset is local to the body at z = 6, so this sphere is centred at z = 8 and its far side
  // is at 8.5.
  second.center = {0, 0, 2};
  ColliderId far = w.CreateCollider(body, second);

  RayHit hit;
  ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.collider, gate);
  // The gate's near face: 1 minus half its 0.1 thickness. By default a ray hits triggers too.
  EXPECT_NEAR(hit.distance, 0.95f, 1e-3f);
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-3f));

  ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, wall);

  // From the other end, and only layer 2, which leaves out the gate and the wall. The offset
  // sphere is met first, at 10 - 8.5 = 1.5 m.
  ASSERT_TRUE(w.Raycast({0, 0, 10}, {0, 0, -1}, 20, hit, 1u << 2));
  EXPECT_EQ(hit.collider, far) << "the child of a compound body is named";
  EXPECT_EQ(hit.body, body);
  EXPECT_NEAR(hit.point.z, 8.5f, 1e-3f);

  // The nearest face is 0.95 m away, beyond the ray's length of 0.5.
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 0.5f, hit)) << "out of reach";
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 1, 0}, 20, hit));
}

TEST(PhysicsQueries, BoundsFollowTheBody) {
  PhysicsWorld w;
  BodyId b = Body(w, {1, 2, 3}, Box({1, 2, 1}), 1, false);
  ColliderDesc side = Sphere(0.5f);
  side.center = {2, 0, 0};
  ColliderId s = w.CreateCollider(b, side);
  Bounds bounds = w.WorldBounds(s);
  EXPECT_TRUE(Near(bounds.center, {3, 2, 3}, 1e-4f));
  EXPECT_TRUE(Near(bounds.extents, {0.5f, 0.5f, 0.5f}, 1e-4f));
  // Bounds must follow at once, without a step: the centre becomes the new position plus the local
  // offset of 2 along x.
  w.SetPosition(b, {0, 0, 0});
  EXPECT_TRUE(Near(w.WorldBounds(s).center, {2, 0, 0}, 1e-4f));
}

}  // namespace
}  // namespace hf
