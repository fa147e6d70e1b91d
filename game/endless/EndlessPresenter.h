// EndlessPresenter: shows the run's points as a decimal number in `pointsText`
// (when set) and keeps it up to date until the presenter is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace hf {

template <class T>
class TypeBuilder;

class EndlessPresenter : public Component {
 public:
  Handle<ui::Text> pointsText;

  void Awake() override;
  static void Describe(TypeBuilder<EndlessPresenter>& t);
};

}  // namespace hf
