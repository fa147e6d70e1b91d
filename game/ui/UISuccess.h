// UISuccess: the success screen. So far only the event the sound effects
// receive; the controller comes with the result screens.
#pragma once

namespace hf {

class UISuccess {
 public:
  struct Event {
    /// The success screen was opened.
    struct OpenSuccess {};
  };
};

}  // namespace hf
