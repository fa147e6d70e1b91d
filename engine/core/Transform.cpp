/*
 * Keeps local values as the truth and works out world values lazily. A setter marks the transform
 * and its subtree dirty; a later read pulls what it needs from the parent chain and caches it,
 * first the pose, then the matrix, then the inverse. Re-parenting also keeps the parent's child
 * list and the scene's root list in step, so an object in a scene is listed in one or the other.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hf {

void Transform::MarkDirty() {
  // The early return holds because computing a child's pose first brings its ancestors up to date:
  // a clean child never sits below a dirty parent.
  if (dirty_) return;  // descendants are dirty already
  dirty_ = true;
  ++poseVersion_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++changeCount_;
  dirty_ = false;  // force propagation even if already dirty
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  ++changeCount_;
  // With the flag cleared, MarkDirty() raises poseVersion_ on every set, even if nobody has read
  // the pose since the last one.
  dirty_ = false;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  ++changeCount_;
  dirty_ = false;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  // dirty_ means the pose is stale; matrixDirty_ alone means UpdatePose() has refreshed the pose
  // but not world_.
  if (dirty_ || matrixDirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
      world_ = parent_->localToWorldMatrix() * local;
      worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    // Matrices are indexed [column][row], so column 3 holds the translation.
    worldPosition_ = {world_.m[3][0], world_.m[3][1], world_.m[3][2]};
    dirty_ = false;
    matrixDirty_ = false;
    inverseDirty_ = true;
  }
  return world_;
}

void Transform::UpdatePose() const {
  // The translation column of parent * TRS(local): the local matrix's last
  // column is (localPosition_, 1), and Mat4's product sums its four terms
  // from 0 in this order, so the result is the matrix's to the bit. Bodies
  // write their pose every physics step and read it back; building the whole
  // matrix each time was most of that cost.
  if (parent_) {
    // The parent's full matrix is needed, not just its pose, because its scale and rotation also
    // move the child's position.
    const Mat4& p = parent_->localToWorldMatrix();
    const float local[4] = {localPosition_.x, localPosition_.y, localPosition_.z, 1};
    float world[3];
    for (int row = 0; row < 3; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += p.m[k][row] * local[k];
      world[row] = s;
    }
    worldPosition_ = {world[0], world[1], world[2]};
    worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
  // world_ still holds the former pose here; without this flag localToWorldMatrix() would return
  // it as current.
  matrixDirty_ = true;
}

const Mat4& Transform::worldToLocal() const {
  const Mat4& m = localToWorldMatrix();  // clears dirty_, may set inverseDirty_
  if (inverseDirty_) {
    inverseWorld_ = m.Inverse();
    inverseDirty_ = false;
  }
  return inverseWorld_;
}

Vec3 Transform::position() const {
  if (dirty_) UpdatePose();
  return worldPosition_;
}

Quat Transform::rotation() const {
  if (dirty_) UpdatePose();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Walks the ancestors on each call, uncached: a local x scale of 2 under parents of 3 and 0.5
  // gives 3.
  for (Transform* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale_);
  return s;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  return worldToLocal().TransformPoint(p);
}

void Transform::SetPosition(Vec3 p) {
  // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local x = 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left; the order matters
  // for quaternions.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // SetPosition then SetRotation (the same values), with one walk of the children.
  localPosition_ = parent_ ? parent_->worldToLocal().TransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  // Counts as two changes, the same as the two separate calls would.
  changeCount_ += 2;
  dirty_ = false;
  MarkDirty();
}

// Removes the object from whichever list holds it, its parent's children or its scene's roots. The
// caller must then add it to a new one, as SetParent() does.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
  } else if (Scene* scene = owner_.scene()) {
    scene->RemoveRoot(&owner_);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(!(parent && parent->IsChildOf(*this)) && "SetParent would make a cycle");
  // Still refuses the cycle where NDEBUG removes the assert. IsChildOf() counts the transform
  // itself, so parenting to itself is refused too.
  if (parent && parent->IsChildOf(*this)) return;
  // World values must be read before detaching; afterwards they would be worked out against the
  // new parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // A child lives in its parent's scene, so crossing scenes moves the owner as well.
    if (parent->owner_.scene() != owner_.scene()) owner_.SetScene(parent->owner_.scene());
  } else if (Scene* scene = owner_.scene()) {
    scene->AddRoot(&owner_);
  }
  dirty_ = false;
  MarkDirty();
  ++changeCount_;
  if (worldPositionStays) {
    // Each setter converts from world to local against the new parent, which is why parent_ is
    // already switched and the caches are marked dirty.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 3 becomes local 2. A parent scale of 0 has no
    // inverse, so the world value is kept as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // An object without a parent is treated as if its parent were active.
  owner_.RefreshActive(parent ? parent->owner_.activeInHierarchy() : true);
}

// Root objects take their index from the scene's root list; one with neither parent nor scene
// answers 0.
int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (!list) {
    Scene* scene = owner_.scene();
    if (!scene) return 0;
    const auto& roots = scene->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
  }
  return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  // Root objects are not reordered: the call does nothing for them.
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the erase, so the size counts only the siblings: with three children, index 5
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Descends one name per round: "a/b" looks for "a" among the children, then "b" among that
// child's. The first match in sibling order wins, with no backtracking to a later child of the
// same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// True for the transform itself as well as for anything below the ancestor.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace hf
