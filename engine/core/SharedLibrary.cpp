/*
 * Opens a library through dlopen on first need: Symbol() and available() share once_, so the list
 * of names is walked once and a failed attempt is not repeated on later calls.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace hf {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names, const char* what)
    : names_(names.begin(), names.end()), what_(what) {}

void SharedLibrary::Open() {
  std::string errors;
  for (const std::string& name : names_) {
    handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    // Reading dlerror() also clears it, so it is read once per failed name; two failures join as
    // "first; second".
    if (const char* e = dlerror()) errors += std::string(errors.empty() ? "" : "; ") + e;
  }
  HF_LOG_ERROR("{} is not available: {}", what_, errors);
}

void* SharedLibrary::Symbol(const char* name) {
  std::call_once(once_, [this] { Open(); });
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol) HF_LOG_ERROR("{} lacks {}", what_, name);
  return symbol;
}

bool SharedLibrary::available() {
  std::call_once(once_, [this] { Open(); });
  return handle_ != nullptr;
}

}  // namespace hf
