// ObservableFlag: a bool that tells its watchers about changes. A new
// watcher hears the current value at once; setting an equal value notifies
// nobody. Watchers may unsubscribe (themselves included) while notified.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/CallbackList.h"

namespace hf {

class ObservableFlag {
 public:
  explicit ObservableFlag(bool value = false) : value_(value) {}

  bool Value() const { return value_; }
  void SetValue(bool value) {
    if (value == value_) return;
    value_ = value;
    watchers_.Invoke(value);
  }
  uint64_t Subscribe(std::function<void(bool)> fn) {
    fn(value_);
    return watchers_.Add(std::move(fn));
  }
  void Unsubscribe(uint64_t id) { watchers_.Remove(id); }

 private:
  bool value_;
  CallbackList<bool> watchers_;
};

}  // namespace hf
