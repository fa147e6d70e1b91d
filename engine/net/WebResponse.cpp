/*
 * Scans the headers in order and copies the first match.
 */
#include "engine/net/WebResponse.h"

#include <strings.h>

namespace hf {

std::optional<std::string> WebResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Without the length test, "Date" would also match "Dated".
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0)
      return value;
  }
  return std::nullopt;
}

}  // namespace hf
