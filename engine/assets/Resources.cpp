/*
 * Locates asset files, reads them and keeps parsed JSON in two caches. File access goes through
 * PathOf, which tries the search roots, then the assets folder, then the generated assets.
 * Templates are cached by name until ClearCache, while CachedJson keys on the full path and checks
 * time and size at each request. Changing the search roots empties both caches, since a name may
 * then lead to another file.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

// A null entry records a template that could not be read, so it is not tried again.
std::unordered_map<std::string, std::unique_ptr<Json>>& TemplateCache() {
  static std::unordered_map<std::string, std::unique_ptr<Json>> cache;
  return cache;
}

struct CachedFile {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  std::shared_ptr<const Json> json;
};

std::unordered_map<std::string, CachedFile>& FileCache() {
  static std::unordered_map<std::string, CachedFile> cache;
  return cache;
}

}  // namespace

const std::string& Resources::AssetsDir() {
  static const std::string dir = [] {
    const char* env = std::getenv("HOOPFLING_ASSETS_DIR");
    // An empty variable counts as unset. The value is worked out once, so later changes to the
    // environment have no effect.
    std::string d = env && *env ? env : HF_SOURCE_DIR "/assets";
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
  }();
  return dir;
}

static std::vector<std::string>& Roots() {
  static std::vector<std::string> roots;
  return roots;
}

void Resources::AddSearchRoot(std::string dir) {
  // Inserted in front, so the root added last is searched first and can shadow files of earlier
  // ones.
  Roots().insert(Roots().begin(), std::move(dir));
  ClearCache();
}

void Resources::ClearSearchRoots() {
  Roots().clear();
  ClearCache();
}

std::string Resources::PathOf(std::string_view relativePath) {
  std::string rel(relativePath);
  for (const std::string& root : Roots()) {
    std::string p = root + "/" + rel;
    if (std::filesystem::exists(p)) return p;
  }
  std::string shipped = AssetsDir() + "/" + rel;
  if (!std::filesystem::exists(shipped)) {
    // Made by the build's generators (sound clips, baked lists).
    std::string generated = std::string(HF_GENERATED_ASSETS_DIR) + "/" + rel;
    if (std::filesystem::exists(generated)) return generated;
  }
  // A file found nowhere still gets its path in the assets folder, so a returned path does not
  // prove that the file exists.
  return shipped;
}

bool Resources::Exists(std::string_view relativePath) {
  return std::filesystem::exists(PathOf(relativePath));
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath) {
  std::ifstream in(PathOf(relativePath), std::ios::binary);
  // Nothing is returned when the file cannot be opened; an empty file gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<Json> Resources::ReadJson(std::string_view relativePath) {
  auto text = ReadText(relativePath);
  HF_FAIL_IF_V(!text, std::nullopt, "{}: file not found in the assets", relativePath);
  Json j = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // With exceptions off, a parse error shows only as a discarded value.
  HF_FAIL_IF_V(j.is_discarded(), std::nullopt, "{}: not valid JSON", relativePath);
  return j;
}

std::shared_ptr<const Json> Resources::CachedJson(std::string_view relativePath) {
  const std::string path = PathOf(relativePath);
  // The error codes keep a missing file from throwing here; the cache is then bypassed and
  // ReadJson reports the failure.
  std::error_code timeError, sizeError;
  // Time and size are taken before the read: if the file changes in between, the entry holds the
  // old stamp and the next request reads it again.
  const auto time = std::filesystem::last_write_time(path, timeError);
  const auto size = std::filesystem::file_size(path, sizeError);
  auto& cache = FileCache();
  if (!timeError && !sizeError) {
    auto it = cache.find(path);
    if (it != cache.end() && it->second.time == time && it->second.size == size)
      return it->second.json;
  }
  auto json = ReadJson(relativePath);
  if (!json) {
    cache.erase(path);
    return nullptr;
  }
  auto parsed = std::make_shared<const Json>(std::move(*json));
  if (!timeError && !sizeError) cache[path] = {time, size, parsed};
  return parsed;
}

const Json* Resources::Template(std::string_view name) {
  auto& cache = TemplateCache();
  std::string key(name);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  // A missing template is logged once, by the reader that asked for it, with
  // the file and object that named it.
  const std::string path = "templates/" + key + ".json";
  std::optional<Json> json;
  if (Exists(path)) json = ReadJson(path);
  std::unique_ptr<Json> entry;
  if (json) entry = std::make_unique<Json>(std::move(*json));
  const Json* result = entry.get();
  // Failures are stored too, so a template file added later is seen only after ClearCache.
  cache[key] = std::move(entry);
  return result;
}

// Pointers returned by Template dangle after this; documents from CachedJson live on while a
// caller holds them.
void Resources::ClearCache() {
  TemplateCache().clear();
  FileCache().clear();
}

bool Resources::ReadConfigInto(const TypeInfo& info, void* self, const Json& json,
                               const std::string& file) {
  ReadContext ctx(file);
  if (!json.is_object()) {
    ctx.Error("a configuration asset must be a JSON object");
    return false;
  }
  ReadFields(info, self, json, ctx);
  // Must run before ctx goes away, as fixups refer to it. No objects are registered for a
  // configuration, so a "#path" reference in one is logged as broken.
  ctx.RunFixups();
  return true;
}

}  // namespace hf
