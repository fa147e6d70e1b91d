#include "engine/physics/PhysicsLayers.h"

#include "engine/assets/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace hf {

LayerMatrix PhysicsLayers::ToMatrix(std::string_view source) const {
  nlohmann::json j = {{"layers", layers}, {"ignore", nlohmann::json::array()}};
  for (const auto& pair : ignore) {
    nlohmann::json p = nlohmann::json::array();
    for (const std::string& name : pair) {
      const bool number = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      });
      if (number)
        p.push_back(std::stoi(name));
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
