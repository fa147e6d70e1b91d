// PlayerPresenter: shows player values on screen. `coinsText` shows the coin
// balance and `endlessScoreText` the best endless score, each as a decimal
// number from creation on and after every change, until the presenter is
// destroyed. Both widgets are optional.
// `endlessTriesImages` holds one image per try of an endless run (three, for
// the counter's 2, 1, 0 tries left after the current one): image i is shown
// while the counter is at least i. Each time the counter falls, every image
// above it is switched off (2 -> 1 hides the third, 1 -> 0 the second, a run
// over at -1 the first); a presenter made mid-run hides those at once. A
// retry or a continued run in endless mode shows every image again; in
// challenge mode a retry leaves them. An empty list is allowed; a shorter one
// is not meant (the images that exist are used).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hf {

template <class T>
class TypeBuilder;
class PlayerPresenter : public Component {
 public:
  Handle<ui::Text> coinsText;
  Handle<ui::Text> endlessScoreText;
  std::vector<Handle<ui::Image>> endlessTriesImages;

  void Awake() override;
  static void Describe(TypeBuilder<PlayerPresenter>& t);

 private:
  void HideTriesAbove(int32_t tries);
};

}  // namespace hf
