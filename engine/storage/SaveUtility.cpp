/*
 * Moves JSON between memory and files in the data folder, each named by a key. Saving and reading
 * both check the key before building a path, and report problems through a log line and the
 * optional error text. Overlay touches no file: it merges one JSON value into another.
 */
#include "engine/storage/SaveUtility.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace hf {
namespace {

// A key names one file directly in the data folder; anything that could
// reach outside it is a programming mistake worth stopping at the door.
bool IsFileName(std::string_view key) {
  return !key.empty() && key != "." && key != ".." && key.find('/') == std::string_view::npos &&
         key.find('\0') == std::string_view::npos;
}

}  // namespace

std::filesystem::path SaveUtility::GetPath(std::string_view key) {
  return DataDirectory::PathOf(key);
}

// Returns false so that a saving caller can log, fill the error and leave in one statement.
bool SaveUtility::Fail(std::string_view key, std::string_view what, std::string_view detail,
                       std::string* error) {
  std::string text = fmt::format("Save file \"{}\" {}: {}", key, what, detail);
  HF_LOG_ERROR("{}", text);
  if (error) *error = std::move(text);
  return false;
}

bool SaveUtility::SaveJson(std::string_view key, const nlohmann::ordered_json& json,
                           std::string* error) {
  if (error) error->clear();
  if (!IsFileName(key)) return Fail(key, "is not a plain file name", "refused", error);
  std::string text;
  try {
    text = json.dump();  // compact; strings must be valid UTF-8 or this throws
  } catch (const std::exception& e) {
    return Fail(key, "cannot be written as JSON", e.what(), error);
  }
  return WriteFileAtomically(GetPath(key), text, error);
}

SaveUtility::Outcome SaveUtility::ReadJson(std::string_view key, nlohmann::ordered_json& json,
                                           std::string* error) {
  if (error) error->clear();
  if (!IsFileName(key)) {
    Fail(key, "is not a plain file name", "refused", error);
    return Outcome::Failed;
  }
  // A local text is needed because the caller's may be null, and an empty one is what tells a
  // missing file from an unreadable one. ReadFile has already logged the failure, so it is only
  // passed on.
  std::string readError;
  std::optional<std::string> text = ReadFile(GetPath(key), &readError);
  if (!text) {
    if (readError.empty()) return Outcome::Missing;
    if (error) *error = std::move(readError);
    return Outcome::Failed;
  }
  try {
    json = nlohmann::ordered_json::parse(*text);
  } catch (const std::exception& e) {
    Fail(key, "is not valid JSON", e.what(), error);
    return Outcome::Failed;
  }
  return Outcome::Loaded;
}

// Objects merge key by key; anything else, arrays included, is replaced whole.
// {"a":1,"b":{"c":2,"d":3}} overlaid with {"b":{"c":5}} gives {"a":1,"b":{"c":5,"d":3}}.
void SaveUtility::Overlay(nlohmann::ordered_json& base, nlohmann::ordered_json patch) {
  if (!base.is_object() || !patch.is_object()) {
    base = std::move(patch);
    return;
  }
  // A key the base lacks is first added as null, which is no object, so the recursive call
  // replaces it with the patch's value.
  for (auto it = patch.begin(); it != patch.end(); ++it) Overlay(base[it.key()], std::move(*it));
}

}  // namespace hf
