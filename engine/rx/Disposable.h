// Disposable: the handle of one subscription (or anything else that must be
// ended once). Move-only RAII: destroying or disposing it ends what it holds;
// disposing twice does nothing. A subscription therefore lives exactly as long
// as its Disposable, unless it is handed to an owner that keeps it:
//   AddTo(Component&)  ends it when the component is destroyed
//   AddTo(GameObject&) ends it when the object is destroyed
//   AddTo(CompositeDisposable&) ends it with the composite
// A subscription that completes by itself (First, Take, TakeWhile...) also
// releases its registration with such an owner, so repeated short-lived
// subscriptions do not pile up on a long-lived component. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace hf {

class Component;
class GameObject;
class CompositeDisposable;

namespace detail {
// Shared between a Disposable and the subscription it ends, so that a
// subscription completing by itself can detach from its keeper.
struct DisposableState {
  std::function<void()> dispose;  // ends the subscription; run at most once
  std::function<void()> detach;   // drops the keeper's registration (AddTo)
  bool ended = false;
  void End();
  // Nobody can end it once the last reference is gone, so that ends it.
  ~DisposableState() { End(); }
};
}  // namespace detail

class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  /// Runs `onDispose` once, when disposed or destroyed.
  explicit Disposable(std::function<void()> onDispose);
  explicit Disposable(std::shared_ptr<detail::DisposableState> state) : state_(std::move(state)) {}
  ~Disposable() { Dispose(); }
  Disposable(Disposable&& other) noexcept = default;
  Disposable& operator=(Disposable&& other) noexcept;
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;

  void Dispose();
  /// True once disposed, completed, or handed to a keeper with AddTo (or never set).
  bool IsDisposed() const { return !state_ || state_->ended; }

  /// Hands the subscription to `owner`: it ends when the owner is destroyed.
  void AddTo(Component& owner);
  void AddTo(GameObject& owner);
  void AddTo(CompositeDisposable& owner);

 private:
  std::shared_ptr<detail::DisposableState> state_;
};

}  // namespace hf
