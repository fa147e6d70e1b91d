// ReactiveProperty<T>: an observable value. A new subscriber hears the
// current value at once, then every change; setting a value equal to the
// current one (operator==) notifies nobody, SetValueAndForceNotify always
// notifies. Subscribers belong to this object: copying or moving a property
// copies its value only. A subscriber that sets the value while being
// notified starts a new notice to everyone; the rest of the old one is
// dropped, so the last value each subscriber hears is the current one. In JSON (the player's save
// file) a property is an object with one member: {"value": v}. Main thread only.
#pragma once

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace hf {

template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : value_(), list_(detail::ObserverList<T>::Make()) {}
  explicit ReactiveProperty(T value)
      : value_(std::move(value)), list_(detail::ObserverList<T>::Make()) {}
  ReactiveProperty(const ReactiveProperty& o) : ReactiveProperty(o.value_) {}
  ReactiveProperty(ReactiveProperty&& o) noexcept : ReactiveProperty(std::move(o.value_)) {}
  /// Assigns the value (notifying this property's subscribers if it differs).
  ReactiveProperty& operator=(const ReactiveProperty& o) {
    if (this != &o) SetValue(o.value_);
    return *this;
  }
  ReactiveProperty& operator=(const T& value) {
    SetValue(value);
    return *this;
  }

  const T& Value() const { return value_; }
  void SetValue(const T& value) {
    if (value_ == value) return;
    value_ = value;
    Notify();
  }
  void SetValueAndForceNotify(const T& value) {
    value_ = value;
    Notify();
  }

  Observable<T> AsObservable() const {
    return Observable<T>(
        [this, list = std::weak_ptr<detail::ObserverList<T>>(list_)](Observer<T> o) {
          auto l = list.lock();
          if (!l) return Disposable();  // the property is gone: `this` too
          auto node = l->Add(std::move(o));
          if (node) {
            T current = value_;  // a copy: the subscriber may change the value meanwhile
            node->observer.onNext(current);
          }
          return l->Registration(node);
        });
  }
  Disposable Subscribe(std::function<void(const T&)> onNext,
                       std::function<void()> onCompleted = {}) const {
    return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
  }
  bool HasObservers() const { return list_->count() > 0; }

 private:
  void Notify() {
    auto keep = list_;  // a subscriber may destroy this property
    T v = value_;       // a subscriber may also set it again (see OnNextLatest)
    keep->OnNextLatest(v);
  }

  T value_;
  std::shared_ptr<detail::ObserverList<T>> list_;
};

template <class BasicJson, class T>
void to_json(BasicJson& j, const ReactiveProperty<T>& p) {
  j = BasicJson::object();
  j["value"] = p.Value();
}

/// Bad data (not an object, no "value", a value of the wrong type) is logged
/// and leaves the property as it was.
template <class BasicJson, class T>
void from_json(const BasicJson& j, ReactiveProperty<T>& p) {
  HF_FAIL_IF(!j.is_object() || !j.contains("value"),
             "observable value: expected an object with a \"value\" member, got {}", j.dump());
  try {
    p.SetValue(j.at("value").template get<T>());
  } catch (const nlohmann::json::exception& e) {
    HF_LOG_ERROR("observable value: cannot read {}: {}", j.at("value").dump(), e.what());
  }
}

}  // namespace hf
