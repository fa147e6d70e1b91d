// What to fetch: an HTTP(S) GET of `url`, with its time limits. The defaults
// suit a phone on a poor connection; tests shorten them.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace hf {

struct WebRequest {
  /// The game reads small answers (a Date header, a probe): anything larger
  /// is a misbehaving server, and is refused before it fills memory.
  static constexpr size_t kDefaultMaxBodyBytes = 64 * 1024;

  std::string url;
  /// Longest wait for the connection to be set up (name lookup included).
  std::chrono::milliseconds connectTimeout{5000};
  /// Longest time for the whole request, from Get() on: time spent waiting
  /// for a free slot counts, then the connection, then the answer.
  std::chrono::milliseconds totalTimeout{10000};
  /// Largest body accepted, counted after decompression (so a small
  /// compressed answer cannot inflate past it); a larger one fails the request.
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

}  // namespace hf
