// UILoading: the loading screen's controller. It draws at sorting order 32767,
// the highest, so the loading screen covers every other screen wherever it
// stands in the stack. The progress shown on it is LoadingProgress's work.
#pragma once

#include <cstdint>

#include "game/ui/IScreenHandlers.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILoading : public IScreenSortOrderOverride {
 public:
  static constexpr int32_t kSortOrder = 32767;

  void Initialize(UIScreen&) override {}
  int32_t SortOrderOverride() const override { return kSortOrder; }

  static void Describe(TypeBuilder<UILoading>&) {}
};

}  // namespace hf
