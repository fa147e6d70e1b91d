// The JSON type used for every file the engine reads and writes: nlohmann's
// ordered_json, so members keep the order in which they were written.
#pragma once

#include <nlohmann/json.hpp>

namespace hf {
using Json = nlohmann::ordered_json;
}  // namespace hf
