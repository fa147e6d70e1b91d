// Subject<T>: a stream fed by hand. OnNext delivers to the current
// subscribers, in subscription order, synchronously; nothing is stored, so a
// later subscriber does not hear earlier items. OnCompleted ends every
// subscriber, and anyone subscribing afterwards is completed at once.
// Destroying a Subject ends nothing: its subscriptions just fall silent.
// Main thread only.
#pragma once

#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace hf {

template <class T>
class Subject {
 public:
  Subject() : list_(detail::ObserverList<T>::Make()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    auto keep = list_;  // a subscriber may destroy this Subject
    keep->OnNext(value);
  }
  void OnCompleted() {
    auto keep = list_;
    keep->OnCompleted();
  }

  Observable<T> AsObservable() const {
    return Observable<T>([list = std::weak_ptr<detail::ObserverList<T>>(list_)](Observer<T> o) {
      if (auto l = list.lock()) return l->Subscribe(std::move(o));
      return Disposable();
    });
  }
  Disposable Subscribe(std::function<void(const T&)> onNext,
                       std::function<void()> onCompleted = {}) const {
    return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
  }

  bool HasObservers() const { return list_->count() > 0; }
  bool IsCompleted() const { return list_->completed(); }

 private:
  std::shared_ptr<detail::ObserverList<T>> list_;
};

}  // namespace hf
