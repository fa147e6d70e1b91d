// MessageBroker: typed game events between parts that do not know each other.
// MessageBroker::Default() is the one broker of the program; main thread only.
//
// Delivery rules (the game relies on each):
//  - Publish<T>(event) runs every current receiver of exactly type T (not of
//    its bases or derived types), one after another in subscription order,
//    and returns after the last one has run.
//  - Nothing is stored: an event with no receiver is lost, and a receiver
//    that subscribes later never sees it.
//  - A receiver subscribed while a publish runs first hears the next publish;
//    a receiver disposed while a publish runs, before its turn, does not run.
//  - Receivers get `const T&`. An event that carries an answer back (a query
//    such as "find the ragdoll") declares its answer fields `mutable`; the
//    publisher reads them after Publish returns.
//  - A publish allocates nothing once the receivers' lists exist.
// Receive<T>() returns a lazily-subscribed Observable<T>: the receiver lives
// as long as the Disposable from Subscribe (AddTo(component) for scene
// objects; a service keeps its Disposables for as long as it lives).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace hf {

class MessageBroker {
 public:
  MessageBroker() = default;
  MessageBroker(const MessageBroker&) = delete;
  MessageBroker& operator=(const MessageBroker&) = delete;

  static MessageBroker& Default();

  template <class T>
  void Publish(const T& event) {
    const size_t slot = Slot<T>();
    if (slot < channels_.size() && channels_[slot])
      static_cast<detail::ObserverList<T>*>(channels_[slot].get())->OnNext(event);
  }

  template <class T>
  Observable<T> Receive() {
    std::weak_ptr<detail::ObserverList<T>> channel = Channel<T>();
    return Observable<T>([channel](Observer<T> o) {
      if (auto c = channel.lock()) return c->Subscribe(std::move(o));
      return Disposable();
    });
  }

  /// Current receivers of exactly type T.
  template <class T>
  size_t ReceiverCount() const {
    const size_t slot = Slot<T>();
    if (slot >= channels_.size() || !channels_[slot]) return 0;
    return static_cast<detail::ObserverList<T>*>(channels_[slot].get())->count();
  }

 private:
  // A small dense index per event type, so a publish is one vector look-up.
  static size_t NextSlot();
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }

  template <class T>
  std::shared_ptr<detail::ObserverList<T>> Channel() {
    const size_t slot = Slot<T>();
    if (slot >= channels_.size()) channels_.resize(slot + 1);
    if (!channels_[slot]) channels_[slot] = detail::ObserverList<T>::Make();
    return std::static_pointer_cast<detail::ObserverList<T>>(channels_[slot]);
  }

  // Channels are never removed, so a running publish cannot lose its list.
  std::vector<std::shared_ptr<void>> channels_;
};

}  // namespace hf
