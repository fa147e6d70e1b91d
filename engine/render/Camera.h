// Camera component: a perspective view from its object's transform (looking
// along the transform's forward, +z). The render system draws through every
// enabled camera in increasing depth. Screen points are pixels of the render
// target with the origin at the bottom-left.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/ViewCamera.h"

namespace hf {

template <class T>
class TypeBuilder;

class Camera : public Component {
 public:
  float fieldOfView = 60;  ///< vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit i draws layer i
  int depth = 0;
  bool clearSky = true;
  Color skyBottom = SkyGradient{}.bottom;
  Color skyTop = SkyGradient{}.top;
  Rect viewport{0, 0, 1, 1};

  /// The render system's main camera (lowest depth), or null.
  static Camera* main();

  /// This camera's view as of now.
  ViewCamera view() const;
  /// Size of the render target in pixels (the window, or the virtual screen headless).
  static Vec2 screenSize();
  Ray ScreenPointToRay(Vec2 pixel) const { return view().ScreenPointToRay(pixel, screenSize()); }
  Vec3 WorldToScreenPoint(Vec3 world) const {
    return view().WorldToScreenPoint(world, screenSize());
  }
  Vec3 ScreenToWorldPoint(Vec2 pixel, float distance) const {
    return view().ScreenToWorldPoint(pixel, distance, screenSize());
  }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace hf
