// The outcome of one web request. `error` is empty when an HTTP answer
// arrived (whatever its status code) and says what went wrong otherwise
// (refused connection, time-out, bad URL), in which case `code` is 0.
// Headers are those of the final answer after redirects, in arrival order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hf {

struct WebResponse {
  std::string url;  ///< the address finally answered (after redirects)
  long code = 0;    ///< HTTP status code; 0 when no answer arrived
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string error;

  /// An answer arrived and its status is 2xx.
  bool Succeeded() const { return error.empty() && code >= 200 && code < 300; }
  /// The first header called `name`, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace hf
