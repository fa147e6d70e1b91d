// AnimatableProperties: the float properties, beyond the transform and the
// active flag, that animation clips can drive by name. A module registers its
// own at start-up (the UI toolkit adds "Image.alpha", "Text.color.r", ...):
//
//   AnimatableProperties::Register<Image>(
//       "Image.alpha", [](Image& i, float v) { i.SetAlpha(v); },
//       [](const Image& i) { return i.color.a; });
//
// A clip track names the property; on each sample the animator finds the
// first component of that type on the track's object and sets the value.
// Main thread only; register from static initialisers or before clips load.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace hf {

struct AnimatableProperty {
  std::string name;
  /// Sets the value on the object's component; false when it has none.
  std::function<bool(GameObject&, float)> set;
  /// The current value, or nothing when the object has no such component.
  std::function<std::optional<float>(GameObject&)> get;
};

class AnimatableProperties {
 public:
  /// Adds or replaces a property.
  static void Register(AnimatableProperty property);

  template <class C, class Set, class Get>
  static void Register(std::string name, Set set, Get get) {
    Register(AnimatableProperty{std::move(name),
                                [set](GameObject& go, float v) {
                                  C* c = go.GetComponent<C>();
                                  if (!c) return false;
                                  set(*c, v);
                                  return true;
                                },
                                [get](GameObject& go) -> std::optional<float> {
                                  const C* c = go.GetComponent<C>();
                                  if (!c) return std::nullopt;
                                  return get(*c);
                                }});
  }

  /// A plain float member.
  template <class C>
  static void RegisterField(std::string name, float C::*member) {
    Register<C>(
        std::move(name), [member](C& c, float v) { c.*member = v; },
        [member](const C& c) { return c.*member; });
  }

  /// The property of that name, or null. Pointers stay valid for the process.
  static const AnimatableProperty* Find(std::string_view name);
};

}  // namespace hf
