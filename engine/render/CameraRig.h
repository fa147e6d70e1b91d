// CameraRig: put it beside a Camera to make that camera the rig's output. After
// every LateUpdate the rig system moves each enabled FollowCamera, picks the
// active one (highest priority, most recently enabled on a tie) and copies its
// pose and field of view to every rig's camera.
#pragma once

#include <vector>
#include "engine/core/Component.h"

#include "engine/core/EngineSystem.h"

namespace hf {

template <class T>
class TypeBuilder;
class FollowCamera;

class CameraRig : public Component {
 public:
  /// The active follow camera of the running rig, or null (no rig, or none enabled).
  static FollowCamera* ActiveFollowCamera();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<CameraRig>& t);
};

class CameraRigSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 100;  // after systems that move things in LateFrame
  void LateFrame() override;

  FollowCamera* active() const { return active_; }

 private:
  friend class FollowCamera;
  friend class CameraRig;
  void ChooseActive();
  std::vector<FollowCamera*> cameras_;
  std::vector<CameraRig*> rigs_;
  FollowCamera* active_ = nullptr;
  uint64_t enableCounter_ = 0;
};

}  // namespace hf
