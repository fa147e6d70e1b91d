/*
 * Turns the component's points, widths and colours into resolved world-space points, and keeps the
 * component registered with the render system while enabled. Resolve() rebuilds the whole list on
 * each call, so edits to the public fields show up without any notification. The texture is the
 * exception: it is loaded when its path is set.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace hf {

HF_COMPONENT(LineRenderer);

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  // Goes through the setter, unlike the plain fields, because a new path also has to load the
  // image.
  t.Property<std::string>("texture", &LineRenderer::texturePath, &LineRenderer::SetTexturePath)
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("widths", &LineRenderer::widths)
      .Field("colors", &LineRenderer::colors);
}

// Returns a reference to a member that the next call clears and refills, so copy the points to
// keep them longer.
const std::vector<WorldLinePoint>& LineRenderer::Resolve() {
  resolved_.clear();
  size_t n = positions.size();
  // Width and colour by distance along the line, so uneven spacing still blends evenly.
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += Distance(positions[i], positions[i - 1]);
  float along = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) along += Distance(positions[i], positions[i - 1]);
    // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1, so widths from 0.1 to 0.5 become 0.1, 0.2
    // and 0.5. A line of zero length uses the start values throughout.
    float t = total > 0 ? along / total : 0;
    WorldLinePoint p;
    p.position = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
    // A list of any other length is ignored as a whole, not applied to the points it covers.
    p.width = widths.size() == n ? widths[i] : Lerp(startWidth, endWidth, t);
    p.color = colors.size() == n ? colors[i] : Lerp(startColor, endColor, t);
    resolved_.push_back(p);
  }
  return resolved_;
}

void LineRenderer::SetTexturePath(const std::string& path) {
  texturePath_ = path;
  texture = path.empty() ? nullptr
                         : Texture::LoadPng(Resources::PathOf(path), Texture::Filter::Linear,
                                            Texture::Wrap::Repeat);
}

void LineRenderer::OnEnable() {
  Engine::Get().GetOrCreateSystem<RenderSystem>().Add(this);
}
void LineRenderer::OnDisable() {
  if (auto* s = Engine::Get().GetSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace hf
