// ReactiveCollection<T>: an observable list. Each change is announced after
// it is made, on the streams that concern it:
//   Add, Insert         ObserveAdd {index, value}, then ObserveCountChanged
//   RemoveAt, Remove    ObserveRemove {index, value}, then ObserveCountChanged
//   SetAt               ObserveReplace {index, oldValue, newValue}
//   Clear               ObserveReset, then ObserveCountChanged if it was not empty
// Nothing is replayed to a new subscriber. A bad index is logged and changes
// nothing. In JSON the collection is a plain array of its items; reading one
// replaces the contents (announced as a reset). Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace hf {

template <class T>
struct CollectionAddEvent {
  int index;
  T value;
};
template <class T>
struct CollectionRemoveEvent {
  int index;
  T value;
};
template <class T>
struct CollectionReplaceEvent {
  int index;
  T oldValue;
  T newValue;
};

template <class T>
class ReactiveCollection {
 public:
  ReactiveCollection() = default;
  explicit ReactiveCollection(std::vector<T> items) : items_(std::move(items)) {}
  ReactiveCollection(const ReactiveCollection& o) : items_(o.items_) {}
  ReactiveCollection& operator=(const ReactiveCollection& o) {
    if (this != &o) Reset(o.items_);
    return *this;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  /// The item at `index`; a bad index is logged and gives a default item.
  const T& operator[](int index) const {
    if (!Valid(index, "index")) {
      static const T kNone{};
      return kNone;
    }
    return items_[index];
  }
  const std::vector<T>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void Add(T value) { Insert(Count(), std::move(value)); }
  void Insert(int index, T value) {
    HF_FAIL_IF(index < 0 || index > Count(), "observable list: insert at {} with {} items", index,
               Count());
    items_.insert(items_.begin() + index, value);
    add_.OnNext({index, std::move(value)});
    countChanged_.OnNext(Count());
  }
  void RemoveAt(int index) {
    if (!Valid(index, "remove at")) return;
    T old = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    remove_.OnNext({index, std::move(old)});
    countChanged_.OnNext(Count());
  }
  /// Removes the first item equal to `value`; false if there is none.
  bool Remove(const T& value) {
    for (int i = 0; i < Count(); ++i) {
      if (items_[i] == value) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }
  void SetAt(int index, T value) {
    if (!Valid(index, "set at")) return;
    T old = std::exchange(items_[index], value);
    replace_.OnNext({index, std::move(old), std::move(value)});
  }
  void Clear() { Reset({}); }
  /// Replaces every item; announced as a reset.
  void Reset(std::vector<T> items) {
    int before = Count();
    items_ = std::move(items);
    reset_.OnNext(Unit{});
    if (Count() != before) countChanged_.OnNext(Count());
  }

  Observable<CollectionAddEvent<T>> ObserveAdd() const { return add_.AsObservable(); }
  Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return remove_.AsObservable(); }
  Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return replace_.AsObservable(); }
  Observable<int> ObserveCountChanged() const { return countChanged_.AsObservable(); }
  Observable<Unit> ObserveReset() const { return reset_.AsObservable(); }

 private:
  bool Valid(int index, const char* what) const {
    if (index >= 0 && index < Count()) return true;
    HF_LOG_ERROR("observable list: {} {} with {} items", what, index, Count());
    return false;
  }

  std::vector<T> items_;
  Subject<CollectionAddEvent<T>> add_;
  Subject<CollectionRemoveEvent<T>> remove_;
  Subject<CollectionReplaceEvent<T>> replace_;
  Subject<int> countChanged_;
  Subject<Unit> reset_;
};

template <class BasicJson, class T>
void to_json(BasicJson& j, const ReactiveCollection<T>& c) {
  j = BasicJson::array();
  for (const T& item : c) j.push_back(item);
}

/// Bad data (not an array, an item of the wrong type) is logged and leaves
/// the collection as it was.
template <class BasicJson, class T>
void from_json(const BasicJson& j, ReactiveCollection<T>& c) {
  HF_FAIL_IF(!j.is_array(), "observable list: expected an array, got {}", j.dump());
  std::vector<T> items;
  items.reserve(j.size());
  try {
    for (const auto& item : j) items.push_back(item.template get<T>());
  } catch (const nlohmann::json::exception& e) {
    HF_LOG_ERROR("observable list: cannot read {}: {}", j.dump(), e.what());
    return;
  }
  c.Reset(std::move(items));
}

}  // namespace hf
