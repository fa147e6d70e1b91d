// PlayerPresenter: shows player values on screen. `coinsText` shows the coin
// balance and `endlessScoreText` the best endless score, each as a decimal
// number from creation on and after every change, until the presenter is
// destroyed. Both widgets are optional. `endlessTriesImages` holds one image
// per endless try; hiding them follows the endless tries counter, which comes
// with the endless mode.
#pragma once

#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hf {

class PlayerPresenter : public Component {
 public:
  Handle<ui::Text> coinsText;
  Handle<ui::Text> endlessScoreText;
  std::vector<Handle<ui::Image>> endlessTriesImages;

  void Awake() override;
  static void Describe(TypeBuilder<PlayerPresenter>& t);
};

}  // namespace hf
