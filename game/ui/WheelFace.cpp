/*
 * Draws the prize wheel as coloured slices over a rim disc and keeps the slice labels in place as
 * it spins. The child objects with colliders define the slices, and the rigidbody's rotation is
 * added to their angles. LateUpdate and Draw both use that sum, so labels and slices turn
 * together.
 */
#include "game/ui/WheelFace.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"

namespace hf {

HF_COMPONENT(WheelFace);

void WheelFace::Describe(TypeBuilder<WheelFace>& t) {
  t.Base<ui::Graphic>()
      .Field("colors", &WheelFace::colors)
      .Field("rimColor", &WheelFace::rimColor)
      .Field("sliceDegrees", &WheelFace::sliceDegrees)
      .Field("labelRadius", &WheelFace::labelRadius);
}

namespace {

/// A segment's angle on the unturned wheel, in degrees.
float SegmentAngle(const Transform& segment) {
  return segment.localEulerAngles().z;
}

/// A child that is one of the wheel's segments (others, such as a hub, only draw themselves).
bool IsSegment(const Transform& child) {
  return child.gameObject().activeSelf() && child.gameObject().GetComponent<Collider2D>();
}

}  // namespace

// In degrees, like the segment angles it is added to; a wheel without a body is drawn unturned.
float WheelFace::Turn() const {
  const Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
  return body ? body->rotation() : 0.0f;
}

void WheelFace::LateUpdate() {
  ui::RectTransform& own = rectTransform();
  // The smaller side counts: a 400 by 300 rectangle with a `labelRadius` of 0.7 gives 105. A
  // segment at 60 degrees on a wheel turned by 30 then has its label at (0, 105).
  const float radius = 0.5f * std::min(own.size().x, own.size().y) * labelRadius;
  const float turn = Turn();
  Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    Transform* segment = t.GetChild(i);
    if (!IsSegment(*segment) || segment->childCount() == 0) continue;
    const float a = (SegmentAngle(*segment) + turn) * kDeg2Rad;
    ui::RectTransform& label = ui::RectTransform::Of(segment->GetChild(0)->gameObject());
    label.anchoredPosition = {radius * std::cos(a), radius * std::sin(a)};
  }
}

void WheelFace::Draw(Batch2D& batch, const ui::GraphicDraw& d) {
  const Vec2 centre{d.rect.x + d.rect.width * 0.5f, d.rect.y + d.rect.height * 0.5f};
  const float radius = 0.5f * std::min(d.rect.width, d.rect.height);
  // The rim is 3.5% of the radius but at least 2 units: 7 for a radius of 200, and 2 rather than
  // 1.4 for 40.
  const float rim = std::max(2.0f, radius * 0.035f);
  const float turn = Turn();
  constexpr int kArcSteps = 12;
  vertices_.clear();
  indices_.clear();
  // Adds one centre vertex and 13 arc points, joined by 12 triangles. Indices start from `base`
  // because all fans share the same buffers.
  auto fan = [&](float fromDeg, float toDeg, float r, Color c) {
    const uint32_t base = uint32_t(vertices_.size());
    vertices_.push_back({centre, {0, 0}, c});
    for (int k = 0; k <= kArcSteps; ++k) {
      const float a = (fromDeg + (toDeg - fromDeg) * float(k) / kArcSteps) * kDeg2Rad;
      vertices_.push_back({{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, {0, 0}, c});
    }
    for (uint32_t k = 0; k < uint32_t(kArcSteps); ++k)
      indices_.insert(indices_.end(), {base, base + 1 + k, base + 2 + k});
  };
  // The rim: a full disc behind the slices.
  Color rimDrawn = rimColor;
  rimDrawn.a *= d.alpha;
  // Drawn in quarters so that the disc gets 48 arc steps instead of 12. It must be added before
  // the slices, which cover all but its outer ring.
  for (int q = 0; q < 4; ++q) fan(90.0f * q, 90.0f * (q + 1), radius, rimDrawn);
  const Transform& t = transform();
  int slice = 0;
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform* segment = t.GetChild(i);
    if (!IsSegment(*segment)) continue;
    // Colours repeat in child order: with three colours, the fourth slice takes the first again.
    // `slice` counts segments only, so a hub among the children does not shift the pattern.
    Color c = colors.empty() ? color : colors[size_t(slice) % colors.size()];
    c = c * tint();
    c.a *= d.alpha;
    const float mid = SegmentAngle(*segment) + turn;
    fan(mid - sliceDegrees * 0.5f, mid + sliceDegrees * 0.5f, radius - rim, c);
    ++slice;
  }
  batch.DrawTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                      nullptr);
}

}  // namespace hf
