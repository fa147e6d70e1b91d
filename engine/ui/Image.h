// Image: a coloured rectangle, optionally textured by a sprite. The sprite is
// a name: a texture registered with RegisterSprite (generated in code), else
// the file sprites/<name>.png under the assets folder; or set `texture`
// directly. Types: Simple stretches the sprite; Sliced keeps `border`
// (texture pixels: left, right, bottom, top; one texture pixel is one canvas
// unit) while the middle stretches; Filled shows the fraction fillAmount
// (horizontal from the left or right, vertical from the bottom or top, or
// radial from the top, clockwise unless told). An untextured image may
// round its corners (cornerRadius, canvas units).
#pragma once

#include <memory>
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Graphic.h"

namespace hf {
class Texture;

/// Nine-slice borders as [left, right, bottom, top].
template <>
struct FieldCodec<NineSlice> {
  static bool Read(const Json& j, NineSlice& v, ReadContext&) {
    return detail::ReadFloats(j, &v.left, 4);
  }
  static Json Write(const NineSlice& v, WriteContext&) {
    return Json::array({v.left, v.right, v.bottom, v.top});
  }
};
}  // namespace hf

namespace hf::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };

class Image : public Graphic {
 public:
  std::string sprite;
  std::shared_ptr<Texture> texture;  ///< wins over `sprite` when set
  ImageType type = ImageType::Simple;
  NineSlice border;
  float cornerRadius = 0;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top. Unused for radial.
  int fillOrigin = 0;
  bool fillClockwise = true;

  /// The texture drawn: `texture`, else the sprite by name, else null (plain colour).
  const Texture* ResolvedTexture() const;

  /// Makes a texture known by name for `sprite` fields (replaces an earlier one).
  static void RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture);
  /// A registered sprite, else sprites/<name>.png loaded once; null (logged once) if neither.
  static std::shared_ptr<Texture> FindSprite(const std::string& name);

  void Draw(Batch2D& batch, const GraphicDraw& d) override;
  static void Describe(TypeBuilder<Image>& t);

 private:
  void DrawSliced(Batch2D& batch, const GraphicDraw& d, const Texture& tex, Color c);
  void DrawFilled(Batch2D& batch, const GraphicDraw& d, const Texture* tex, Color c);
  mutable std::string resolvedName_;
  mutable std::shared_ptr<Texture> resolved_;
};

}  // namespace hf::ui
