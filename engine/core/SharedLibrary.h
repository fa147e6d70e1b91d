// SharedLibrary: a system library opened on first use instead of at process
// start, for libraries that only some commands need (web requests, the sound
// device) and that bring long chains of dependencies with them. Open() tries
// the names in order; a library that cannot be opened is logged once and its
// symbols resolve to null, so callers take their "library unavailable" path.
// Thread-safe: the first Symbol() call opens the library.
#pragma once

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace hf {

class SharedLibrary {
 public:
  /// `names`: file names for dlopen, most specific first; `what` names it in the log.
  SharedLibrary(std::initializer_list<const char*> names, const char* what);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  /// The address of `name`, or null when the library or the symbol is missing.
  void* Symbol(const char* name);
  /// True once opened successfully (opens it if not tried yet).
  bool available();

 private:
  void Open();

  std::vector<std::string> names_;
  const char* what_;
  std::once_flag once_;
  void* handle_ = nullptr;  // never closed: its code may run until the process ends
};

}  // namespace hf
