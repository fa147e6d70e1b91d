// TrailRenderer component: a TrailRibbon behind its object, stepped by the
// render system after LateUpdate with the scaled frame time. SetVisible hides
// and shows it without losing its points; Clear forgets them (after a
// teleport). "settings" in scene files holds the trail settings.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRibbon.h"

namespace hf {

class TrailRenderer : public Component {
 public:
  TrailSettings settings;
  std::shared_ptr<Texture> texture;

  void SetVisible(bool v) { ribbon_.SetVisible(v); }
  bool visible() const { return ribbon_.visible(); }
  void SetEmitting(bool on) { settings.emitting = on; }
  void Clear() { ribbon_.Clear(); }
  TrailRibbon& ribbon() { return ribbon_; }
  const TrailRibbon& ribbon() const { return ribbon_; }

  /// One step at the transform's current position (the render system calls this).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<TrailRenderer>& t);

 private:
  TrailRibbon ribbon_;
};

}  // namespace hf
