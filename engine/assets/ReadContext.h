// ReadContext and WriteContext: the state of reading or writing one file
// (a scene, a template instance, a configuration asset, a copy). A read
// context names the file and the object being read, for error lines, and
// resolves references ("#Ragdoll/Ball") after every object of the file exists.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"

namespace hf {

class GameObject;
class Transform;

class ReadContext {
 public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  /// Path of the object being read, for error lines ("Ragdoll/Ball").
  std::string objectPath;

  /// One error line naming the file and the object path; the read goes on.
  template <class... Args>
  void Error(fmt::format_string<Args...> format, Args&&... args) {
    ++errors_;
    std::string where = objectPath.empty() ? file_ : file_ + ": " + objectPath;
    HF_LOG_ERROR("{}: {}", where, fmt::format(format, std::forward<Args>(args)...));
  }
  int errorCount() const { return errors_; }

  /// Objects of the file by path: names from the file ("Ragdoll/Ball") and
  /// child indices ("@0/2"); filled by the scene reader as it creates objects.
  std::unordered_map<std::string, GameObject*> objectsByPath;
  /// Work that needs every object of the file: reference fields.
  std::vector<std::function<void()>> fixups;
  /// Templates being expanded around this read, outermost first: a template
  /// that includes itself, directly or through others, is refused.
  std::vector<std::string> templateChain;
  /// How many objects enclose the one being read, counted across template
  /// instances, so that the nesting of any file stays within
  /// SceneFile::kMaxDepth.
  int depth = 0;

  /// Resolves "#path" against objectsByPath; logs and returns null when absent.
  GameObject* ResolveObject(const std::string& ref);
  void RunFixups();

 private:
  std::string file_;
  int errors_ = 0;
};

class WriteContext {
 public:
  /// References to objects under `root` are written as paths inside the copy;
  /// others keep pointing at the same live object.
  explicit WriteContext(const Transform* root) : root_(root) {}
  const Transform* root() const { return root_; }
  /// "#@0/1/..." for an object under the root, empty otherwise.
  std::string PathOf(const GameObject& object) const;

 private:
  const Transform* root_;
};

}  // namespace hf
