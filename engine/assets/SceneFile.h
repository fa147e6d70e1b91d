// SceneFile: reads and writes the JSON object files of scenes and templates.
//
//   {"objects": [
//     {"name": "Ball", "active": true, "layer": 8,
//      "position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Rigidbody", "enabled": true, "mass": 0.6}],
//      "children": [ ... ]},
//     {"template": "Hoop", "name": "Hoop3", "position": [0, 4, 9],
//      "overrides": {":Hoop": {"star": 3}, "Rim:BoxCollider": {"size": [1, 0.1, 1]}},
//      "components": [ ... extra ... ], "children": [ ... extra ... ]}]}
//
// rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]. References
// name objects by path within the file ("#Ragdoll/Ball"); a template's own
// references resolve within the template. Anything malformed gives one error
// line naming the file and the object path, and the rest loads. Components
// wake (Awake, OnEnable) once the whole file is built.
//
// Reading recurses once per level of nesting, so hostile files are bounded:
// objects (template instances included) nest at most kMaxDepth deep, the
// deeper ones are left out, and a template that includes itself, directly or
// through other templates, is refused where the cycle closes.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Json.h"

namespace hf {

class GameObject;
class Transform;
class Scene;
class ReadContext;
class WriteContext;

class SceneFile {
 public:
  /// The deepest nesting of objects a file may hold; real scenes stay near ten.
  static constexpr int kMaxDepth = 200;

  /// Loads the scene's file (its path under the assets folder) into it.
  /// False when the file is missing or not a scene; the scene stays empty.
  static bool Load(Scene& scene);
  /// Loads objects from parsed scene JSON into a scene; `file` names it in errors.
  static bool LoadJson(const Json& json, Scene& scene, const std::string& file);

  /// Creates an object tree from one object's JSON (not woken).
  static GameObject* ReadObject(const Json& j, Scene* scene, Transform* parent, ReadContext& ctx,
                                const std::string& parentPath, const std::string& parentIndexPath,
                                int index);
  static Json WriteObject(const GameObject& object, WriteContext& ctx);
};

/// A woken instance of templates/<name>.json under `parent` (or at the root of
/// the active scene); null (with an error line) when the template is missing.
GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr);
/// The same at the root of `scene`.
GameObject* InstantiateTemplate(std::string_view name, Scene& scene);

/// Deep copy of an object and its hierarchy with every component's fields;
/// references pointing inside the copy point to the copy's objects, others
/// are kept. Placed under `parent`, or at the root of the original's scene
/// with the original's world pose.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace hf
