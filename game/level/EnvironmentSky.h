// EnvironmentSky: the sky of the shared environment scene. A level's camera
// lives in the level's own scene, so the environment cannot set its sky in
// the scene data; instead, every frame while the environment is loaded, this
// paints skyTop/skyBottom onto the main camera (the level's, also after a
// retry has reloaded the level with a fresh camera). A camera it stops
// painting (another became main, or the environment went away) gets its own
// sky back, so the menu's camera never keeps the level's sky.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class Camera;
template <class T>
class TypeBuilder;

class EnvironmentSky : public Component {
 public:
  Color skyTop = Color::Hex(0x3D8BE0);
  Color skyBottom = Color::Hex(0xCFEFFF);

  void LateUpdate() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<EnvironmentSky>& t);

 private:
  void Restore();
  Handle<Camera> painted_;  // the camera whose sky is ours, with its own sky
  Color ownTop_, ownBottom_;
};

}  // namespace hf
