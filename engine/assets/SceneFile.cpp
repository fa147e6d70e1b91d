/*
 * Builds object trees from JSON and writes live trees back to JSON, which is also how objects are
 * copied. ReadObject creates an object with its components and children; a node with a "template"
 * member goes to ReadTemplateInstance, which calls back into ReadObject with a context of its own.
 * Objects are recorded by name path and index path as they are made, while "#path" reference
 * fields wait as fixups. The entry points then run the fixups and wake the finished roots, in that
 * order, so components wake with their references filled in.
 */
#include "engine/assets/SceneFile.h"

#include <algorithm>

#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace hf {
namespace {

// "@3" for the fourth top object, "@3/0" for its first child. Built by
// appending: GCC 12 reports a false -Wrestrict on "literal" + std::string&&.
std::string IndexPath(const std::string& parent, int index) {
  std::string path = parent.empty() ? std::string("@") : parent + '/';
  path += std::to_string(index);
  return path;
}

std::string Join(const std::string& a, const std::string& b) {
  return a.empty() ? b : a + "/" + b;
}

void ReadTransform(const Json& j, GameObject& go, ReadContext& ctx) {
  Transform& t = go.transform();
  // Values are read into locals because a failed read may leave them half filled: [1, 2, "x"]
  // writes two floats before it is refused, and the transform must not see them.
  Vec3 v;
  Quat q;
  if (j.contains("position")) {
    if (FieldCodec<Vec3>::Read(j["position"], v, ctx))
      t.SetLocalPosition(v);
    else
      ctx.Error("position must be [x, y, z]");
  }
  if (j.contains("rotation")) {
    if (FieldCodec<Quat>::Read(j["rotation"], q, ctx))
      t.SetLocalRotation(q);
    else
      ctx.Error("rotation must be [x, y, z] degrees or [x, y, z, w]");
  }
  if (j.contains("scale")) {
    if (FieldCodec<Vec3>::Read(j["scale"], v, ctx))
      t.SetLocalScale(v);
    else
      ctx.Error("scale must be [x, y, z]");
  }
}

// Members that are absent leave the object as it is. Template instances depend on this: their
// header is applied over the template's values, so an instance that gives just a name keeps the
// template's layer and position.
void ReadHeader(const Json& j, GameObject& go, ReadContext& ctx) {
  if (j.contains("name")) {
    if (j["name"].is_string())
      go.SetName(j["name"].get<std::string>());
    else
      ctx.Error("name must be a string");
  }
  if (j.contains("layer")) {
    if (j["layer"].is_number_integer())
      go.SetLayer(j["layer"].get<int>());
    else
      ctx.Error("layer must be an integer 0-31");
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      go.SetActive(j["active"].get<bool>());
    else
      ctx.Error("active must be true or false");
  }
  ReadTransform(j, go, ctx);
}

void ReadComponent(const Json& c, GameObject& go, ReadContext& ctx) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
    ctx.Error("a component needs a \"type\"");
    return;
  }
  std::string type = c["type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  if (!info || !info->createComponent) {
    ctx.Error("unknown component type \"{}\"", type);
    return;
  }
  // Attached asleep, because its fields are still unread and its references may name objects that
  // do not exist yet.
  Component* comp = go.Attach(info->createComponent(), /*wake=*/false);
  // A copy, since c may belong to a cached file that later loads read again. "type" and "enabled"
  // are handled here and taken out before the rest goes to ReadFields.
  Json fields = c;
  fields.erase("type");
  if (fields.contains("enabled")) {
    if (fields["enabled"].is_boolean())
      comp->SetEnabled(fields["enabled"].get<bool>());
    else
      ctx.Error("enabled must be true or false");
    fields.erase("enabled");
  }
  ReadFields(*info, dynamic_cast<void*>(comp), fields, ctx);
}

// Records the paths of an object tree in a context (names as they are now).
void RegisterPaths(GameObject& go, ReadContext& ctx, const std::string& path,
                   const std::string& indexPath) {
  // emplace keeps an earlier entry, so among siblings of the same name the first one holds the
  // name path, and the others are reached by index path.
  ctx.objectsByPath.emplace(path, &go);
  ctx.objectsByPath.emplace(indexPath, &go);
  const auto& children = go.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    RegisterPaths(child, ctx, Join(path, child.name()), indexPath + "/" + std::to_string(i));
  }
}

Component* FindComponentByType(GameObject& go, std::string_view type) {
  for (auto& c : go.components()) {
    const TypeInfo* info = TypeRegistry::Get().Of(*c);
    if (info && info->IsA(type)) return c.get();
  }
  return nullptr;
}

// Builds the template's object first and then applies the instance's header, overrides, components
// and children on top. The template is read with tctx, so its references resolve among its own
// objects, while those in the instance's data resolve in the enclosing file through ctx.
GameObject* ReadTemplateInstance(const Json& j, Scene* scene, Transform* parent, ReadContext& ctx,
                                 const std::string& parentPath, const std::string& parentIndexPath,
                                 int index) {
  if (!j["template"].is_string()) {
    ctx.Error("template must be a name");
    return nullptr;
  }
  std::string name = j["template"].get<std::string>();
  // The chain holds the templates being expanded around this one. If A contains B and B contains
  // A, the inner A finds {A, B} and the error shows "A > B > A"; without the check the expansion
  // would go on until the depth limit.
  if (std::find(ctx.templateChain.begin(), ctx.templateChain.end(), name) !=
      ctx.templateChain.end()) {
    std::string chain;
    for (const std::string& t : ctx.templateChain) chain += t + " > ";
    std::string saved = ctx.objectPath;
    // ReadObject has already restored objectPath before it reads children, so the parent's path is
    // set for this message and then put back.
    ctx.objectPath = parentPath;
    ctx.Error("template \"{}\" includes itself ({}{}); the instance is left out", name, chain,
              name);
    ctx.objectPath = saved;
    return nullptr;
  }
  const Json* tmpl = Resources::Template(name);
  if (!tmpl || !tmpl->is_object() || !(*tmpl).contains("objects") ||
      !(*tmpl)["objects"].is_array() || (*tmpl)["objects"].empty()) {
    // Named by the instance's own name, where the object would have been.
    std::string saved = ctx.objectPath;
    if (j.contains("name") && j["name"].is_string())
      ctx.objectPath = Join(parentPath, j["name"].get<std::string>());
    ctx.Error("template \"{}\" is missing or has no objects", name);
    ctx.objectPath = saved;
    return nullptr;
  }
  ReadContext tctx("templates/" + name + ".json");
  tctx.templateChain = ctx.templateChain;
  tctx.templateChain.push_back(name);
  // Carried over so that the nesting limit counts through templates instead of restarting in each
  // one.
  tctx.depth = ctx.depth;
  // Just the first entry of "objects" is built. Name paths start afresh, so references inside the
  // template begin with its own root's name, whatever the instance is called.
  GameObject* go = SceneFile::ReadObject((*tmpl)["objects"][0], scene, parent, tctx, "", "@0", 0);
  // Run here because the fixups refer to the local tctx, and before the overrides, so that a
  // reference set by an override is not overwritten by the template's.
  tctx.RunFixups();
  if (!go) return nullptr;

  ReadHeader(j, *go, ctx);
  // Taken after ReadHeader, so the path uses the instance's name if it gives one and the
  // template's otherwise.
  std::string path = Join(parentPath, go->name());
  std::string indexPath = IndexPath(parentIndexPath, index);
  std::string saved = ctx.objectPath;
  ctx.objectPath = path;
  if (j.contains("overrides")) {
    const Json& ov = j["overrides"];
    if (!ov.is_object())
      ctx.Error("overrides must be an object");
    else
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        const std::string& key = it.key();
        // Split at the last colon, so a child path may itself contain colons. "Arm/Hand:Light"
        // gives "Arm/Hand" and "Light"; ":Light" has an empty path and means the instance's root.
        size_t colon = key.rfind(':');
        if (colon == std::string::npos) {
          ctx.Error("override key \"{}\" must be \"child/path:ComponentType\"", key);
          continue;
        }
        std::string childPath = key.substr(0, colon), type = key.substr(colon + 1);
        Transform* t = childPath.empty() ? &go->transform() : go->transform().Find(childPath);
        Component* comp = t ? FindComponentByType(t->gameObject(), type) : nullptr;
        if (!comp) {
          ctx.Error("override \"{}\" names no component of the template", key);
          continue;
        }
        Json fields = it.value();
        if (fields.is_object() && fields.contains("enabled") && fields["enabled"].is_boolean()) {
          comp->SetEnabled(fields["enabled"].get<bool>());
          fields.erase("enabled");
        }
        // The component's actual type is used, not the one in the key, so a key that names a base
        // type can still set fields of the derived type.
        ReadFields(*TypeRegistry::Get().Of(*comp), dynamic_cast<void*>(comp), fields, ctx);
      }
  }
  if (j.contains("components") && j["components"].is_array())
    for (const Json& c : j["components"]) ReadComponent(c, *go, ctx);
  ctx.objectPath = saved;
  // Added children are numbered after the template's own: with two in the template, the first
  // added one gets index 2.
  int existing = go->transform().childCount();
  if (j.contains("children") && j["children"].is_array()) {
    int i = existing;
    ++ctx.depth;
    for (const Json& c : j["children"])
      SceneFile::ReadObject(c, scene, &go->transform(), ctx, path, indexPath, i++);
    --ctx.depth;
  }
  // Makes the template's objects, so far recorded in tctx alone, reachable from the enclosing
  // file. Added children are already recorded in ctx, and those entries stay.
  RegisterPaths(*go, ctx, path, indexPath);
  return go;
}

}  // namespace

// Returns null when the node is refused, after logging why. The result is still asleep and its
// references may be pending in ctx, so the outermost caller must run the fixups and then wake it.
GameObject* SceneFile::ReadObject(const Json& j, Scene* scene, Transform* parent, ReadContext& ctx,
                                  const std::string& parentPath, const std::string& parentIndexPath,
                                  int index) {
  if (!j.is_object()) {
    ctx.Error("an object must be a JSON object");
    return nullptr;
  }
  // Checked before anything is created, so a refused node leaves no partial object behind.
  if (ctx.depth >= kMaxDepth) {
    std::string saved = ctx.objectPath;
    ctx.objectPath = parentPath;
    ctx.Error("objects nest deeper than {} levels; the deeper ones are left out", kMaxDepth);
    ctx.objectPath = saved;
    return nullptr;
  }
  if (j.contains("template"))
    return ReadTemplateInstance(j, scene, parent, ctx, parentPath, parentIndexPath, index);

  GameObject* go = GameObject::Create("GameObject", scene);
  if (parent) go->transform().SetParent(parent, false);
  std::string saved = ctx.objectPath;
  // The fallback equals the name given at creation, so path and object name agree when the file
  // has none.
  std::string name =
      j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  std::string path = Join(parentPath, name);
  std::string indexPath = IndexPath(parentIndexPath, index);
  ctx.objectPath = path;
  ReadHeader(j, *go, ctx);
  ctx.objectsByPath.emplace(path, go);
  ctx.objectsByPath.emplace(indexPath, go);
  if (j.contains("components")) {
    if (!j["components"].is_array())
      ctx.Error("components must be a list");
    else
      for (const Json& c : j["components"]) ReadComponent(c, *go, ctx);
  }
  ctx.objectPath = saved;
  if (j.contains("children")) {
    if (!j["children"].is_array())
      ctx.Error("children must be a list");
    else {
      int i = 0;
      ++ctx.depth;
      // The index also advances past a refused child, so index paths follow positions in the JSON
      // list.
      for (const Json& c : j["children"])
        ReadObject(c, scene, &go->transform(), ctx, path, indexPath, i++);
      --ctx.depth;
    }
  }
  return go;
}

// False means there is no "objects" list. Faults in single objects are logged, the others still
// load, and the result is true.
bool SceneFile::LoadJson(const Json& json, Scene& scene, const std::string& file) {
  ReadContext ctx(file);
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
    ctx.Error("a scene file needs an \"objects\" list");
    return false;
  }
  std::vector<GameObject*> roots;
  int i = 0;
  for (const Json& o : json["objects"])
    if (GameObject* go = ReadObject(o, &scene, nullptr, ctx, "", "", i++)) roots.push_back(go);
  // Waits for the last root, because a reference may name an object that comes later in the file.
  ctx.RunFixups();
  // A separate pass after the fixups, so a component that wakes early already has its references
  // to other roots.
  for (GameObject* go : roots) go->Wake();
  return true;
}

// The scene manager builds scenes through this reader from the moment the
// engine library is loaded.
static const bool kInstalledAsSceneLoader = (SceneManager::SetFileLoader(&SceneFile::Load), true);

bool SceneFile::Load(Scene& scene) {
  // The shared pointer keeps the parsed file alive during the load even if the cache drops it.
  auto json = Resources::CachedJson(scene.path());
  if (!json) return false;
  return LoadJson(*json, scene, scene.path());
}

// Produces the form ReadObject reads, leaving out components and children that are being
// destroyed. An object made from a template is written out in full, with no "template" member.
Json SceneFile::WriteObject(const GameObject& object, WriteContext& ctx) {
  Json j = Json::object();
  const Transform& t = object.transform();
  j["name"] = object.name();
  j["active"] = object.activeSelf();
  j["layer"] = object.layer();
  j["position"] = FieldCodec<Vec3>::Write(t.localPosition(), ctx);
  j["rotation"] = FieldCodec<Quat>::Write(t.localRotation(), ctx);
  j["scale"] = FieldCodec<Vec3>::Write(t.localScale(), ctx);
  Json comps = Json::array();
  for (auto& c : object.components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* info = TypeRegistry::Get().Of(*c);
    if (!info || !info->createComponent) continue;  // unregistered: cannot be copied
    Json cj = WriteFields(*info, dynamic_cast<const void*>(c.get()), ctx);
    // Written last: a field of the same name must not hide what the reader needs.
    cj["type"] = info->name;
    cj["enabled"] = c->enabled();
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json children = Json::array();
  for (Transform* child : t.children())
    if (!child->gameObject().IsDestroying())
      children.push_back(WriteObject(child->gameObject(), ctx));
  j["children"] = std::move(children);
  return j;
}

namespace {
GameObject* InstantiateTemplateIn(std::string_view name, Scene* scene, Transform* parent) {
  // A node with nothing but a template name takes the same route as an instance inside a scene
  // file, with the same checks and errors.
  Json j = Json::object();
  j["template"] = std::string(name);
  ReadContext ctx("instance of " + std::string(name));
  GameObject* go = SceneFile::ReadObject(j, scene, parent, ctx, "", "", 0);
  ctx.RunFixups();
  if (go) go->Wake();
  return go;
}
}  // namespace

GameObject* InstantiateTemplate(std::string_view name, Transform* parent) {
  return InstantiateTemplateIn(
      name, parent ? parent->gameObject().scene() : &Engine::Get().scenes().TargetScene(), parent);
}

GameObject* InstantiateTemplate(std::string_view name, Scene& scene) {
  return InstantiateTemplateIn(name, &scene, nullptr);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  // With the original as root, a reference to its child 1 becomes "#@0/1" and leads to the copied
  // child. A reference to an object outside the tree is written as an "$id" and keeps pointing at
  // the live one.
  WriteContext wctx(&original.transform());
  Json j = SceneFile::WriteObject(original, wctx);
  Scene* scene = parent ? parent->gameObject().scene() : original.scene();
  if (!scene) scene = &Engine::Get().scenes().TargetScene();
  ReadContext ctx("copy of " + original.name());
  GameObject* copy = SceneFile::ReadObject(j, scene, parent, ctx, "", "", 0);
  ctx.RunFixups();
  if (!copy) return nullptr;
  // The JSON holds local values, which without a parent would act as world values. An original at
  // local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) stands at (11, 0, 0), and so
  // must the copy. With a parent given, the local values apply relative to it. This comes before
  // Wake, so components wake in the final place.
  if (!parent)
    copy->transform().SetPositionAndRotation(original.transform().position(),
                                             original.transform().rotation());
  copy->Wake();
  return copy;
}

}  // namespace hf
