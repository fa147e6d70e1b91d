// TutorialEvents: the game events a tutorial step may wait for, by the name
// WaitUntilEventAction uses: the full type name, outer names first, with "+"
// between the levels of nesting ("Ragdoll+Event+Launched"). Every event in
// the table derives from ITutorialEvent.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/Disposable.h"

namespace hf {

class TutorialEvents {
 public:
  /// Subscribes `onFirst` to the next event of the kind, once.
  using Subscriber = Disposable (*)(std::function<void()> onFirst);

  /// The subscriber for an event name, or null when the game has no such event.
  static Subscriber Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace hf
