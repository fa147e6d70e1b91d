// Test helpers for game events: EventCounter<E> keeps every E published on
// the default broker while it lives; Publish sends one.
#pragma once

#include <vector>

#include "engine/rx/MessageBroker.h"

namespace hf::test {

template <class E>
struct EventCounter {
  EventCounter() {
    sub =
        MessageBroker::Default().Receive<E>().Subscribe([this](const E& e) { seen.push_back(e); });
  }
  ~EventCounter() { sub.Dispose(); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  std::vector<E> seen;
  Disposable sub;
};

inline void Publish(const auto& event) {
  MessageBroker::Default().Publish(event);
}

}  // namespace hf::test
