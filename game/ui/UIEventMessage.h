// UIEventMessage: the seasonal event message that greets a player on the first
// arrival at the main menu. Its screen is not built yet; the menu already asks
// for it with Event::EventMessage (isAsked true), and nothing answers so far.
#pragma once

namespace hf {

class UIEventMessage {
 public:
  struct Event {
    /// The main menu asks for the event message to be shown.
    struct EventMessage {
      bool isAsked = false;
    };
  };
};

}  // namespace hf
