// What to fetch: an HTTP(S) GET of `url`, with its time limits. The defaults
// suit a phone on a poor connection; tests shorten them.
#pragma once

#include <chrono>
#include <string>

namespace hf {

struct WebRequest {
  std::string url;
  /// Longest wait for the connection to be set up (name lookup included).
  std::chrono::milliseconds connectTimeout{5000};
  /// Longest time for the whole request, connection included.
  std::chrono::milliseconds totalTimeout{10000};
};

}  // namespace hf
