// LineConfig: the aiming arrow's textures, assets/config/LineConfig.json.
// Paths are PNGs under assets/; empty draws the arrow untextured. The head is
// drawn as part of the line, so frontTexture is kept for art that needs it.
#pragma once

#include <string>

#include "engine/assets/TypeRegistry.h"

namespace hf {

class LineConfig {
 public:
  std::string lineTexture;
  std::string frontTexture;

  const std::string& LineTexture() const { return lineTexture; }
  const std::string& FrontTexture() const { return frontTexture; }

  static void Describe(TypeBuilder<LineConfig>& t) {
    t.Field("lineTexture", &LineConfig::lineTexture)
        .Field("frontTexture", &LineConfig::frontTexture);
  }
};

}  // namespace hf
