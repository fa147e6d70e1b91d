// PhysicsLayers: the configuration asset (config/PhysicsLayers.json) naming
// the 32 physics layers and listing the pairs of layers that never touch.
//   { "layers": ["Default", "", ..., "Ragdoll", "Ball"], "ignore": [["Ragdoll", "Ball"]] }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/LayerMatrix.h"

namespace hf {

template <class T>
class TypeBuilder;
struct PhysicsLayers {
  std::vector<std::string> layers;               ///< index = layer number
  std::vector<std::vector<std::string>> ignore;  ///< pairs of layer names (or numbers)

  /// The matrix these settings describe; `source` names the file in log lines.
  LayerMatrix ToMatrix(std::string_view source) const;
  static void Describe(TypeBuilder<PhysicsLayers>& t);
};

}  // namespace hf
