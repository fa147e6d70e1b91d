// Observer<T>: the receiving end of a stream, a pair of callbacks. onNext
// gets each item by const reference; onCompleted (optional) runs once when
// the stream ends by itself. Disposing a subscription does not call
// onCompleted. Unit is the item of streams that carry no data.
#pragma once

#include <functional>

namespace hf {

/// The item of a stream that only says "it happened".
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

}  // namespace hf
