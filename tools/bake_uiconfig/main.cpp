// bake_uiconfig: writes the screen list of UIConfig from the screen scenes.
//
//   bake_uiconfig INPUT ASSETS_DIR OUTPUT
//
// INPUT is the authored UIConfig (its "scenePaths": scene names or paths
// relative to ASSETS_DIR). Every root object of those scenes that carries a
// UIScreen component (directly, or through the root of its template) becomes
// one entry {"sceneName", "screenName"} of "screens", in scene order and then
// object order. OUTPUT gets both lists. A scene that cannot be read, or a
// screen name that appears twice (the game would only ever open the first),
// is an error: the tool says which and exits 1, so the build stops.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

bool ReadJson(const fs::path& path, Json& out) {
  std::ifstream in(path);
  if (!in) return false;
  try {
    out = Json::parse(in);
  } catch (const Json::exception& e) {
    std::fprintf(stderr, "bake_uiconfig: %s: %s\n", path.c_str(), e.what());
    return false;
  }
  return true;
}

std::string ScenePath(const std::string& nameOrPath) {
  std::string p = nameOrPath;
  if (p.find('/') == std::string::npos) p = "scenes/" + p;
  if (p.size() < 5 || p.substr(p.size() - 5) != ".json") p += ".json";
  return p;
}

bool HasScreen(const Json& components) {
  if (!components.is_array()) return false;
  for (const Json& c : components)
    if (c.is_object() && c.value("type", "") == "UIScreen") return true;
  return false;
}

// A root carries a UIScreen itself or through its template's root object.
bool IsScreen(const Json& object, const fs::path& assets) {
  if (HasScreen(object.value("components", Json::array()))) return true;
  if (!object.contains("template")) return false;
  Json tmpl;
  std::string name = object["template"].get<std::string>();
  if (!ReadJson(assets / "templates" / (name + ".json"), tmpl)) return false;
  const Json& objects = tmpl.value("objects", Json::array());
  return !objects.empty() && HasScreen(objects[0].value("components", Json::array()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bake_uiconfig INPUT ASSETS_DIR OUTPUT\n");
    return 2;
  }
  fs::path input = argv[1], assets = argv[2], output = argv[3];
  Json config;
  if (!ReadJson(input, config) || !config.is_object()) {
    std::fprintf(stderr, "bake_uiconfig: cannot read %s\n", input.c_str());
    return 1;
  }
  Json scenePaths = config.value("scenePaths", Json::array());
  Json screens = Json::array();
  std::map<std::string, std::string> seen;  // screen name -> scene
  for (const Json& entry : scenePaths) {
    std::string path = ScenePath(entry.get<std::string>());
    Json scene;
    if (!ReadJson(assets / path, scene)) {
      std::fprintf(stderr, "bake_uiconfig: cannot read the screen scene %s\n", path.c_str());
      return 1;
    }
    std::string sceneName = fs::path(path).stem().string();
    for (const Json& object : scene.value("objects", Json::array())) {
      if (!IsScreen(object, assets)) continue;
      std::string screenName = object.value("name", "");
      if (auto it = seen.find(screenName); it != seen.end()) {
        std::fprintf(stderr, "bake_uiconfig: the screen '%s' is in both %s and %s\n",
                     screenName.c_str(), it->second.c_str(), sceneName.c_str());
        return 1;
      }
      seen[screenName] = sceneName;
      screens.push_back({{"sceneName", sceneName}, {"screenName", screenName}});
    }
  }
  Json baked;
  baked["scenePaths"] = scenePaths;
  baked["screens"] = screens;
  fs::create_directories(output.parent_path());
  std::ofstream out(output);
  out << baked.dump(2) << "\n";
  if (!out) {
    std::fprintf(stderr, "bake_uiconfig: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
