// ObserverList<T>: the subscriber list behind the broker's channels, Subject,
// ReactiveProperty and the per-frame streams. Delivery runs the observers in
// subscription order; an observer added while a delivery runs first hears
// the next one; an observer removed while a delivery runs is skipped if it
// has not run yet. Delivering allocates nothing: entries are only erased once
// no delivery is running. Held by shared_ptr; a registration's Disposable
// keeps only a weak reference, so the list may die first. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"

namespace hf::detail {

template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
 public:
  struct Node {
    Observer<T> observer;
    bool active = true;
  };

  static std::shared_ptr<ObserverList> Make() { return std::make_shared<ObserverList>(); }

  /// Registers `observer`; null when the list has completed (the observer's
  /// onCompleted has then run already).
  std::shared_ptr<Node> Add(Observer<T> observer) {
    if (completed_) {
      if (observer.onCompleted) observer.onCompleted();
      return nullptr;
    }
    auto node = std::make_shared<Node>();
    node->observer = std::move(observer);
    nodes_.push_back(node);
    ++activeCount_;
    return node;
  }

  /// A Disposable that removes `node` from this list.
  Disposable Registration(const std::shared_ptr<Node>& node) {
    if (!node) return {};
    return Disposable([list = this->weak_from_this(), weakNode = std::weak_ptr<Node>(node)] {
      auto l = list.lock();
      auto n = weakNode.lock();
      if (l && n) l->Remove(*n);
    });
  }

  Disposable Subscribe(Observer<T> observer) { return Registration(Add(std::move(observer))); }

  void Remove(Node& node) {
    if (!node.active) return;
    node.active = false;
    --activeCount_;
    if (depth_ == 0) Compact();
  }

  void OnNext(const T& value) { Deliver(value, false); }

  /// Like OnNext, but a delivery started meanwhile (by an observer) ends this
  /// one: an observable value must not hand out a value that has already
  /// been replaced, and the newer delivery has reached everyone.
  void OnNextLatest(const T& value) { Deliver(value, true); }

  /// Ends every current observer (onCompleted, in order); later additions end at once.
  void OnCompleted() {
    if (completed_) return;
    completed_ = true;
    ++depth_;
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i) {
      Node& node = *nodes_[i];
      if (!node.active) continue;
      node.active = false;
      --activeCount_;
      if (node.observer.onCompleted) node.observer.onCompleted();
    }
    if (--depth_ == 0) Compact();
  }

  bool completed() const { return completed_; }
  /// Observers that would hear the next delivery.
  size_t count() const { return activeCount_; }

 private:
  void Deliver(const T& value, bool latestOnly) {
    if (activeCount_ == 0) return;
    const uint64_t delivery = ++deliveries_;
    ++depth_;
    // Index loop over the count at entry: entries pushed meanwhile wait for
    // the next delivery, and a reallocation cannot invalidate the Node itself.
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i) {
      if (latestOnly && deliveries_ != delivery) break;
      Node& node = *nodes_[i];
      if (node.active) node.observer.onNext(value);
    }
    if (--depth_ == 0) Compact();
  }

  void Compact() {
    if (nodes_.size() == activeCount_) return;
    std::erase_if(nodes_, [](const std::shared_ptr<Node>& n) { return !n->active; });
  }

  std::vector<std::shared_ptr<Node>> nodes_;
  size_t activeCount_ = 0;
  uint64_t deliveries_ = 0;
  int depth_ = 0;
  bool completed_ = false;
};

}  // namespace hf::detail
