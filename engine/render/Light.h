// Light component: the scene's directional light, shining along its object's
// forward (+z), with a colour, an intensity and the ambient colour that lights
// every lit surface from all sides. The first enabled light is used.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace hf {

template <class T>
class TypeBuilder;

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;
  Color ambient = SceneLight{}.ambient;

  SceneLight sceneLight() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Light>& t);
};

}  // namespace hf
