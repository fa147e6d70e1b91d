// TutorialCanvasScreens: shows a tutorial's canvas only while the top screen
// is one the tutorial is about. A tutorial canvas draws above every screen so
// that its hand and cards can point at any of them; without this, a screen
// the tutorial knows nothing of (the pause screen opened mid-gesture, a shop
// offer) would open under the hand and caption. Hidden, the canvas also takes
// no pointer events; the tutorial's tree keeps running and its objects keep
// their state, so the canvas shows as it was once the screen closes.
//
// An empty `screens` list leaves the canvas alone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class TutorialCanvasScreens : public Component {
 public:
  /// The screens (by name) over which the canvas shows.
  std::vector<std::string> screens;

  void LateUpdate() override;
  static void Describe(TypeBuilder<TutorialCanvasScreens>& t);
};

}  // namespace hf
