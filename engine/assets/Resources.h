// Resources: the store of assets shipped with the game, under the assets
// folder (HOOPFLING_ASSETS_DIR, else the source tree's assets/), and of those
// the build generates (the build tree's generated-assets/: sound clips). Files are
// read once and kept. Configuration assets are JSON objects of a type's
// fields, found as config/<simple type name>.json; templates are object
// files found as templates/<name>.json. A missing or malformed file gives
// one error line and an empty result.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"

namespace hf {

class GameObject;
class Transform;
class Scene;

class Resources {
 public:
  /// Absolute path of the assets folder, without a trailing slash.
  static const std::string& AssetsDir();
  /// Adds a folder searched before the assets folder (tests add their fixtures).
  static void AddSearchRoot(std::string dir);
  static void ClearSearchRoots();
  /// Full path of a file relative to the assets folder (the first search root that has it).
  static std::string PathOf(std::string_view relativePath);
  static bool Exists(std::string_view relativePath);
  /// Reads and parses a JSON file relative to the assets folder; logs and returns nothing on
  /// failure.
  static std::optional<Json> ReadJson(std::string_view relativePath);
  /// Raw text of a file relative to the assets folder.
  static std::optional<std::string> ReadText(std::string_view relativePath);

  /// The parsed JSON of a file relative to the assets folder, kept while the
  /// file keeps its size and modification time, so that a scene loaded again
  /// and again (a level per shot, the endless scene per try) is read and
  /// parsed once; null (logged as ReadJson does) on failure. Main thread only.
  static std::shared_ptr<const Json> CachedJson(std::string_view relativePath);

  /// The parsed template file "templates/<name>.json" (cached), or null. A
  /// missing file is not logged here: the reader that asked says which object
  /// named it.
  static const Json* Template(std::string_view name);

  /// A new configuration asset of type T from config/<name>.json (name
  /// defaults to T's simple name; the parsed file is cached as CachedJson's), or null when the file is missing or not an
  /// object. Fields the file lacks keep their defaults; bad fields are logged.
  template <class T>
  static std::shared_ptr<T> LoadConfig(std::string_view name = {}) {
    const TypeInfo& info = TypeRegistry::Get().Of<T>();
    std::string file =
        "config/" + std::string(name.empty() ? std::string_view(info.name) : name) + ".json";
    auto json = CachedJson(file);  // configs are loaded again by every engine
    if (!json) return nullptr;
    auto asset = std::make_shared<T>();
    if (!ReadConfigInto(info, asset.get(), *json, file)) return nullptr;
    return asset;
  }

  /// Drops cached files (tests that write assets).
  static void ClearCache();

 private:
  static bool ReadConfigInto(const TypeInfo& info, void* self, const Json& json,
                             const std::string& file);
};

}  // namespace hf
