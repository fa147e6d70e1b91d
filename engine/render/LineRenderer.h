// LineRenderer component: a polyline in the world, drawn as a ribbon that
// faces the camera. Points are in world space, or in the object's local space
// when useWorldSpace is false. Width and colour go from start to end along the
// points unless `widths` / `colors` give one value per point.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LineMesher.h"
#include "engine/render/Texture.h"

namespace hf {

template <class T>
class TypeBuilder;

class LineRenderer : public Component {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;  ///< metres
  Color startColor = Color::White(), endColor = Color::White();
  std::vector<float> widths;  ///< per point; overrides start/end width when sized to match
  std::vector<Color> colors;  ///< per point; overrides start/end colour when sized to match
  std::shared_ptr<Texture> texture;
  /// Loads a PNG under assets/ as the texture ("texture" in scene files); empty clears it.
  void SetTexturePath(const std::string& path);
  const std::string& texturePath() const { return texturePath_; }

  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
  /// The points as drawn this frame (world space, widths and colours resolved).
  const std::vector<WorldLinePoint>& Resolve();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<LineRenderer>& t);

 private:
  std::string texturePath_;
  std::vector<WorldLinePoint> resolved_;
};

}  // namespace hf
