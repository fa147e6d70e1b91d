// ContentSizeFitter: sizes its own element to its content along the chosen
// axes: the preferred size of a layout group on the same object (its
// children plus padding and spacing), else of a text's measure. Used for
// scroll view contents that grow with their items.
#pragma once

#include "engine/core/Component.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Applies the fit now.
  void Fit();

  void Awake() override;
  static void Describe(TypeBuilder<ContentSizeFitter>& t);
};

}  // namespace hf::ui
