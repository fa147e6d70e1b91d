// CourseEffect: a one-shot effect of a course element (a coin's sparkle, an
// explosion): a copy of the named template at a world position, with every
// particle system in it played and its sound source played at the
// "SFXVolume" setting (0 when never stored).
//
// The element prepares its effect when it starts: the copy is made then, in
// the element's scene, and waits there with nothing playing, so that the
// moment of use (in flight) reads no file, loads no clip and builds nothing.
// Play on an effect that was not prepared (or whose copy is gone) copies the
// template at that moment. Each Play uses one copy; a second Play copies
// again. An empty name plays nothing; a missing template is logged by the
// template reader (once, when preparing) and plays nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class AudioSource;
class GameObject;
class ParticleSystem;
class Scene;

class CourseEffect {
 public:
  void Prepare(const std::string& templateName, Scene& scene, Vec3 position);
  /// The copy played, or null when nothing was copied.
  GameObject* Play(const std::string& templateName, Vec3 position);

 private:
  void Adopt(GameObject* copy);

  Handle<GameObject> copy_;
  Handle<AudioSource> sound_;
  std::vector<Handle<ParticleSystem>> particles_;
  bool missing_ = false;  // prepared, but the template could not be copied
};

}  // namespace hf
