// LayoutElement: overrides what a layout group or size fitter takes as this
// element's preferred size (values below 0 leave the measured one), or keeps
// the element out of its parent's layout group altogether.
#pragma once

#include "engine/core/Component.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;

  static void Describe(TypeBuilder<LayoutElement>& t);
};

}  // namespace hf::ui
