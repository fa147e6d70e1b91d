/*
 * Keeps a polyline's drawing settings and turns them into the style used to mesh it. The fields
 * are exposed for scene files, and the component is registered with RenderSystem only between
 * OnEnable and OnDisable.
 */
#include "engine/render/ScreenLine.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace hf {

HF_COMPONENT(ScreenLine);

void ScreenLine::Describe(TypeBuilder<ScreenLine>& t) {
  t.Property<std::string>("texture", &ScreenLine::texturePath, &ScreenLine::SetTexturePath)
      .Field("points", &ScreenLine::points)
      .Field("width", &ScreenLine::width)
      .Field("color", &ScreenLine::color)
      .Field("arrowHead", &ScreenLine::arrowHead)
      .Field("arrowLength", &ScreenLine::arrowLength)
      .Field("arrowWidth", &ScreenLine::arrowWidth)
      .Field("textureTiling", &ScreenLine::textureTiling);
}

ScreenLineStyle ScreenLine::style() const {
  ScreenLineStyle s;
  s.width = width;
  s.color = color;
  // The style borrows the texture, so the component's shared pointer must outlive its use.
  s.texture = texture.get();
  s.textureTiling = textureTiling;
  s.arrowHead = arrowHead;
  s.arrowLength = arrowLength;
  s.arrowWidth = arrowWidth;
  return s;
}

void ScreenLine::SetTexturePath(const std::string& path) {
  // The path is kept as given, so the property reads back what was set; only the load uses the
  // resolved one.
  texturePath_ = path;
  texture = path.empty() ? nullptr
                         : Texture::LoadPng(Resources::PathOf(path), Texture::Filter::Linear,
                                            Texture::Wrap::Repeat);
}

void ScreenLine::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void ScreenLine::OnDisable() {
  // Plain lookup, so disabling never creates a render system just to leave it.
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
