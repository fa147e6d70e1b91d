// Transform: where an object is. Local position, rotation and scale relative
// to the parent; world values are derived (cached, recomputed when this or an
// ancestor changes). Every GameObject has exactly one, owned by it.
// changeCount() rises whenever game code sets this transform or re-parents
// it (tools and tests read it; physics compares poses, see poseVersion()).
// poseVersion() rises whenever the world pose may have changed (this
// transform or an ancestor set, re-parented or rescaled) after it was last
// computed: a system that read the world pose and saw poseVersion() v can
// skip its comparison while poseVersion() is still v.
// position() and rotation() are worked out without the world matrix, to the
// bit what the matrix would give; the matrix is built when first asked for.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  /// Local rotation as Euler degrees (z, then x, then y).
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  /// Product of the scales up the hierarchy (ignores skew from rotated parents).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return worldToLocal(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().TransformPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
  /// Null moves the object to the root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Child with this name (direct children only), or a path "a/b/c".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform* root();

  uint32_t changeCount() const { return changeCount_; }
  uint32_t poseVersion() const { return poseVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void DetachFromParent();
  /// The inverse of localToWorldMatrix(), kept until the pose changes: the
  /// bodies of a ragdoll share one parent, whose inverse every write needs.
  const Mat4& worldToLocal() const;
  /// Works out the world position and rotation (clears dirty_).
  void UpdatePose() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 world_;
  mutable Mat4 inverseWorld_;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable bool dirty_ = true;        // the world pose is not known
  mutable bool matrixDirty_ = true;  // the pose is known, world_ is not built from it yet
  mutable bool inverseDirty_ = true;
  uint32_t changeCount_ = 0;
  uint32_t poseVersion_ = 1;
};

}  // namespace hf
