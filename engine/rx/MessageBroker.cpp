/*
 * Holds the process-wide broker and the slot counter all brokers share.
 */
#include "engine/rx/MessageBroker.h"

namespace hf {

MessageBroker& MessageBroker::Default() {
  static MessageBroker broker;
  return broker;
}

size_t MessageBroker::NextSlot() {
  static size_t next = 0;
  return next++;
}

}  // namespace hf
