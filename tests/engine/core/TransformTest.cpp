#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hf {
namespace {

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Physics compares poses it wrote with what the transform reads back, so the
// pose worked out without the matrix must be the matrix's to the bit, at any
// depth, under rotated and scaled parents.
TEST(Transform, PoseReadsMatchTheWorldMatrixBitForBit) {
  Engine engine;
  GameObject* root = GameObject::Create("Root");
  root->transform().SetPositionAndRotation({1.3f, -2.7f, 0.1f}, Quat::Euler(13, 71, -38));
  root->transform().SetLocalScale({1.7f, 0.6f, 2.3f});
  GameObject* mid = GameObject::Create("Mid");
  mid->transform().SetParent(&root->transform(), false);
  mid->transform().SetLocalPosition({0.37f, 5.1f, -3.3f});
  mid->transform().SetLocalRotation(Quat::Euler(-44, 9, 170));
  GameObject* leaf = GameObject::Create("Leaf");
  leaf->transform().SetParent(&mid->transform(), false);

  struct Case {
    const char* what;
    Vec3 position;
    Quat rotation;
  } cases[] = {
      {"a world pose written into a deep child", {-0.3f, 7.77f, 1e-3f}, Quat::Euler(1, 2, 3)},
      {"zeros", {0, 0, 0}, Quat::Identity()},
      {"a large pose", {1234.5f, -987.25f, 31.4f}, Quat::Euler(179, -89, 45)},
  };
  for (const Case& c : cases) {
    Transform& t = leaf->transform();
    t.SetPositionAndRotation(c.position, c.rotation);
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const Mat4& m = t.localToWorldMatrix();
    EXPECT_TRUE(SameBits(p.x, m.m[3][0]) && SameBits(p.y, m.m[3][1]) && SameBits(p.z, m.m[3][2]))
        << c.what;
    EXPECT_EQ(t.rotation(), q) << c.what << ": building the matrix keeps the rotation";
  }
}

// A system that read a pose may skip it while the version stands; a move of
// any ancestor after the read must raise it, however the pose was read.
TEST(Transform, AParentMoveAfterAPoseReadRaisesTheChildsVersion) {
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&parent->transform(), false);
  Transform& t = child->transform();

  t.SetPositionAndRotation({1, 2, 3}, Quat::Euler(0, 30, 0));
  (void)t.position();  // the pose alone, no matrix
  uint32_t seen = t.poseVersion();
  parent->transform().SetPosition({0, 1, 0});
  EXPECT_NE(t.poseVersion(), seen);
  EXPECT_FLOAT_EQ(t.position().y, 3);

  (void)t.localToWorldMatrix();  // the matrix after the pose
  seen = t.poseVersion();
  parent->transform().SetLocalScale({2, 2, 2});
  EXPECT_NE(t.poseVersion(), seen);
  EXPECT_FLOAT_EQ(t.position().y, 5);
}

}  // namespace
}  // namespace hf
