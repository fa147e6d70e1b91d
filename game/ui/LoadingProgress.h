// LoadingProgress: the progress indicator of the loading screen. While the
// screen is shown, `fill` (the bar's inner rect, anchored to the bar's left
// edge) grows to the right towards the share of the
// running loading sequences' scenes that are done (SceneLoader::Progress),
// never backwards within one showing, and `spinner` turns so the screen
// visibly lives while a scene is read. Real time: it moves while the game is
// paused too. Either reference may be absent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace hf {

template <class T>
class TypeBuilder;

class LoadingProgress : public Component {
 public:
  Handle<ui::RectTransform> fill;
  Handle<GameObject> spinner;
  /// Degrees per second of the spinner.
  float spinSpeed = 270;
  /// How fast the fill catches up with the progress, in fill per second.
  float fillSpeed = 3;

  void OnEnable() override;
  void Update() override;
  static void Describe(TypeBuilder<LoadingProgress>& t);

 private:
  float shown_ = 0;
};

}  // namespace hf
