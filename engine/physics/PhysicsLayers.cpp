#include "engine/physics/PhysicsLayers.h"

#include "engine/assets/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>

namespace hf {

LayerMatrix PhysicsLayers::ToMatrix(std::string_view source) const {
  nlohmann::json j = {{"layers", layers}, {"ignore", nlohmann::json::array()}};
  for (const auto& pair : ignore) {
    nlohmann::json p = nlohmann::json::array();
    for (const std::string& name : pair) {
      // A layer given by number ("8"); a number too large for an int stays
      // text, which names no layer, and the matrix reader reports the pair.
      int number = 0;
      const char* end = name.data() + name.size();
      auto [ptr, ec] = std::from_chars(name.data(), end, number);
      if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) && ec == std::errc() &&
          ptr == end)
        p.push_back(number);
      else
        p.push_back(name);
    }
    j["ignore"].push_back(p);
  }
  return LayerMatrix::FromJson(j, source);
}

void PhysicsLayers::Describe(TypeBuilder<PhysicsLayers>& t) {
  t.Field("layers", &PhysicsLayers::layers).Field("ignore", &PhysicsLayers::ignore);
}

HF_TYPE(PhysicsLayers);

}  // namespace hf
