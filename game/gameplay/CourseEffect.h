// CourseEffect: plays a one-shot effect of the course (a coin's sparkle, an
// explosion): copies the named template to a world position, plays every
// particle system in the copy and its sound source at the "SFXVolume"
// setting (0 when never stored). An empty name plays nothing; a missing
// template is logged by the template reader and plays nothing.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace hf {

class GameObject;

class CourseEffect {
 public:
  /// The copy, or null when nothing was copied.
  static GameObject* Play(const std::string& templateName, Vec3 position);
};

}  // namespace hf
