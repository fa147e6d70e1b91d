// UIEventMessageEvent: the main menu's request for the event message, apart from UIEventMessage so
// that receivers need not include the owner's header. UIEventMessage::Event names the same types.
#pragma once

namespace hf {

struct UIEventMessageEvent {
  /// The main menu asks for the event message to be shown.
  struct EventMessage {
    bool isAsked = false;
  };
};

}  // namespace hf
