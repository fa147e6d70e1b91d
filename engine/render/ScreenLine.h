// ScreenLine component: a polyline in screen pixels (origin bottom-left, y
// up) drawn over the 3D view and under the UI, with a width, colour, optional
// texture and an optional arrow head at the last point (the aiming arrow).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LineMesher.h"

namespace hf {

template <class T>
class TypeBuilder;

class ScreenLine : public Component {
 public:
  std::vector<Vec2> points;
  float width = 8;
  Color color = Color::White();
  bool arrowHead = false;
  float arrowLength = 0;  ///< 0: three widths
  float arrowWidth = 0;   ///< 0: three widths
  float textureTiling = 0;
  std::shared_ptr<Texture> texture;
  /// Loads a PNG under assets/ as the texture ("texture" in scene files); empty clears it.
  void SetTexturePath(const std::string& path);
  const std::string& texturePath() const { return texturePath_; }

  ScreenLineStyle style() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<ScreenLine>& t);

 private:
  std::string texturePath_;
};

}  // namespace hf
