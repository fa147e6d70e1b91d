// Observable<T>: a stream of items of type T. Lazily subscribed: building a
// chain (broker.Receive<T>().Where(...).Take(1)) does nothing; each Subscribe
// makes its own subscription to the source and returns the Disposable that
// ends it. Items pass synchronously through the chain, on the main thread.
//
// Operators:
//   Where(pred)        keeps items for which pred holds
//   Select(fn)         maps each item to fn(item)
//   Take(n) / First()  passes n items (one), then completes and ends the
//                      upstream subscription
//   Skip(n)            drops the first n items
//   TakeWhile(pred)    passes items while pred holds; completes at the first
//                      that fails it (that one is not passed)
//   DistinctUntilChanged()  drops an item equal to the one before it
//   Delay(s)           re-delivers each item (and the completion) s scaled
//                      seconds later, in the Timers phase of a later frame
//                      (the timing rule in engine/rx/RxSystem.h), in order;
//                      held while the time scale is 0. DelayRealtime(s) counts
//                      real seconds. Disposing drops items still pending.
//   TakeUntilDestroy(c or o)  completes when the component or object is
//                      destroyed (at the end of the frame of its Destroy())
//   TakeUntilDisable(c)  completes when the component stops being active and
//                      enabled, or is destroyed
// A scene object's subscription must not outlive it: keep the Disposable with
// AddTo(*this), or put TakeUntilDestroy after any Delay (a completion passing
// through a Delay is itself delayed, and so are the items ahead of it).
//
// Sources (static, usable as Observable<T>::Timer(...) for any T):
//   Timer(s) / TimerRealtime(s)          one item (0) after s seconds, then completes
//   Interval(s) / IntervalRealtime(s)    items 0, 1, 2 ... every s seconds (at most
//                                        one per frame), never completes
//   EveryUpdate()      the frame count, each frame after every component's Update
//   EveryFixedUpdate() the step count, each physics step after the components'
//                      FixedUpdate
//   EveryValueChanged(component, getter)  getter(component) at once, then
//                      polled each frame (Update phase) and delivered when it
//                      differs from the last delivered value; completes when
//                      the component is destroyed
// Time-based sources need an Engine when subscribed (they run in RxSystem).
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/RxSystem.h"

namespace hf {

template <class T>
class Observable;

namespace detail {

// State of one operator in one subscription: the downstream observer and the
// upstream subscription. Callbacks never clear `down` (they may be running
// inside it); it is released with the sink.
template <class T>
struct Sink {
  Observer<T> down;
  Disposable upstream;
  std::function<void()> onFinish;  // releases registrations on owners
  int64_t count = 0;
  bool stopped = false;   // no further item passes
  bool finished = false;  // completed or disposed

  void SetUpstream(Disposable d) {
    upstream = std::move(d);
    if (finished) upstream.Dispose();  // completed while subscribing
  }
  void Next(const T& v) {
    if (!stopped) down.onNext(v);
  }
  void Complete() {
    if (finished) return;
    End();
    if (down.onCompleted) down.onCompleted();
  }
  void Dispose() {
    if (!finished) End();
  }

 private:
  void End() {
    finished = stopped = true;
    upstream.Dispose();
    if (auto f = std::move(onFinish)) f();
  }
};

RxSystem* RxForSubscribe(const char* what);

// Static sources, reachable as Observable<T>::Timer(...) for any T.
struct ObservableSources {
  static Observable<int64_t> Timer(double seconds);
  static Observable<int64_t> TimerRealtime(double seconds);
  static Observable<int64_t> Interval(double seconds);
  static Observable<int64_t> IntervalRealtime(double seconds);
  static Observable<int64_t> EveryUpdate();
  static Observable<int64_t> EveryFixedUpdate();
  template <class C, class F>
  static auto EveryValueChanged(C& component, F getter)
      -> Observable<std::decay_t<std::invoke_result_t<F&, C&>>>;
};

}  // namespace detail

template <class T>
class Observable : public detail::ObservableSources {
 public:
  using value_type = T;
  using SubscribeFn = std::function<Disposable(Observer<T>)>;

  /// An empty stream: subscribing does nothing.
  Observable() = default;
  explicit Observable(SubscribeFn subscribe)
      : subscribe_(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}

  /// Subscribes; the returned Disposable ends the subscription.
  Disposable Subscribe(std::function<void(const T&)> onNext,
                       std::function<void()> onCompleted = {}) const {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
  }
  /// For handlers that do not need the item (events without a payload).
  template <class F>
  requires(std::invocable<F&> && !std::invocable<F&, const T&>) Disposable
      Subscribe(F onNext, std::function<void()> onCompleted = {})
  const {
    return Subscribe([f = std::move(onNext)](const T&) mutable { f(); }, std::move(onCompleted));
  }
  Disposable Subscribe(Observer<T> observer) const {
    if (!subscribe_) return {};
    auto state = std::make_shared<detail::DisposableState>();
    std::weak_ptr<detail::DisposableState> weak = state;
    if (!observer.onNext) observer.onNext = [](const T&) {};
    // Completion ends the Disposable too, which detaches it from its keeper.
    observer.onCompleted = [weak, done = std::move(observer.onCompleted)] {
      if (done) done();
      if (auto s = weak.lock()) s->End();
    };
    auto upstream = std::make_shared<Disposable>((*subscribe_)(std::move(observer)));
    if (state->ended) {
      upstream->Dispose();
    } else {
      state->dispose = [upstream] { upstream->Dispose(); };
    }
    return Disposable(std::move(state));
  }

  Observable<T> Where(std::function<bool(const T&)> pred) const {
    return Lift<T>([pred](const std::shared_ptr<detail::Sink<T>>& s) {
      return [s, pred](const T& v) {
        if (!s->stopped && pred(v)) s->down.onNext(v);
      };
    });
  }

  template <class F>
  auto Select(F fn) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return Lift<U>([fn](const std::shared_ptr<detail::Sink<U>>& s) {
      return [s, fn](const T& v) mutable {
        if (!s->stopped) s->down.onNext(fn(v));
      };
    });
  }

  Observable<T> Take(int n) const {
    if (n <= 0) return Completed();
    return Lift<T>([n](const std::shared_ptr<detail::Sink<T>>& s) {
      return [s, n](const T& v) {
        if (s->stopped) return;
        if (++s->count >= n) s->stopped = true;  // before delivering: a re-entrant item is dropped
        s->down.onNext(v);
        if (s->count >= n) s->Complete();
      };
    });
  }
  Observable<T> First() const { return Take(1); }

  Observable<T> Skip(int n) const {
    return Lift<T>([n](const std::shared_ptr<detail::Sink<T>>& s) {
      return [s, n](const T& v) {
        if (s->stopped) return;
        if (s->count < n) {
          ++s->count;
          return;
        }
        s->down.onNext(v);
      };
    });
  }

  Observable<T> TakeWhile(std::function<bool(const T&)> pred) const {
    return Lift<T>([pred](const std::shared_ptr<detail::Sink<T>>& s) {
      return [s, pred](const T& v) {
        if (s->stopped) return;
        if (pred(v)) {
          s->down.onNext(v);
        } else {
          s->Complete();
        }
      };
    });
  }

  Observable<T> DistinctUntilChanged() const {
    return Lift<T>([](const std::shared_ptr<detail::Sink<T>>& s) {
      return [s, last = std::optional<T>()](const T& v) mutable {
        if (s->stopped || (last && *last == v)) return;
        last = v;
        s->down.onNext(v);
      };
    });
  }

  Observable<T> Delay(double seconds) const { return DelayOn(seconds, false); }
  Observable<T> DelayRealtime(double seconds) const { return DelayOn(seconds, true); }

  Observable<T> TakeUntilDestroy(Component& component) const {
    Handle<Component> owner(&component);
    return Until([owner](const std::shared_ptr<detail::Sink<T>>& s) {
      Component* c = owner.Get();
      if (!c) return false;
      uint64_t id = c->AddCleanup(Completer(s));
      s->onFinish = [owner, id] {
        if (Component* c = Live(owner)) c->RemoveCleanup(id);
      };
      return true;
    });
  }

  Observable<T> TakeUntilDestroy(GameObject& object) const {
    Handle<GameObject> owner(&object);
    return Until([owner](const std::shared_ptr<detail::Sink<T>>& s) {
      GameObject* o = owner.Get();
      if (!o) return false;
      uint64_t id = o->AddDestroyListener(Completer(s));
      s->onFinish = [owner, id] {
        if (GameObject* o = Live(owner)) o->RemoveDestroyListener(id);
      };
      return true;
    });
  }

  Observable<T> TakeUntilDisable(Component& component) const {
    Handle<Component> owner(&component);
    return Until([owner](const std::shared_ptr<detail::Sink<T>>& s) {
      Component* c = owner.Get();
      if (!c) return false;
      // Destruction too: a component destroyed while disabled gets no second OnDisable.
      uint64_t disableId = c->AddDisableListener(Completer(s));
      uint64_t cleanupId = c->AddCleanup(Completer(s));
      s->onFinish = [owner, disableId, cleanupId] {
        if (Component* c = Live(owner)) {
          c->RemoveDisableListener(disableId);
          c->RemoveCleanup(cleanupId);
        }
      };
      return true;
    });
  }

  /// A stream that completes as soon as it is subscribed.
  static Observable<T> Completed() {
    return Observable<T>([](Observer<T> o) {
      if (o.onCompleted) o.onCompleted();
      return Disposable();
    });
  }

  /// Subscribes without the completion bookkeeping of Subscribe (for operators).
  Disposable SubscribeRaw(Observer<T> observer) const {
    return subscribe_ ? (*subscribe_)(std::move(observer)) : Disposable();
  }

 private:
  // Builds an operator: `makeOnNext(sink)` returns the upstream item handler;
  // upstream completion completes the sink.
  template <class U, class MakeOnNext>
  Observable<U> Lift(MakeOnNext makeOnNext) const {
    Observable<T> source = *this;
    return Observable<U>([source, makeOnNext](Observer<U> down) {
      auto s = std::make_shared<detail::Sink<U>>();
      s->down = std::move(down);
      Observer<T> up{makeOnNext(s), [s] { s->Complete(); }};
      s->SetUpstream(source.SubscribeRaw(std::move(up)));
      return Disposable([s] { s->Dispose(); });
    });
  }

  // An operator that passes items unchanged and completes on an owner's
  // notice; `attach(sink)` registers with the owner (false: owner is gone).
  template <class Attach>
  Observable<T> Until(Attach attach) const {
    Observable<T> source = *this;
    return Observable<T>([source, attach](Observer<T> down) {
      auto s = std::make_shared<detail::Sink<T>>();
      s->down = std::move(down);
      if (!attach(s)) {
        s->Complete();
        return Disposable();
      }
      Observer<T> up{[s](const T& v) { s->Next(v); }, [s] { s->Complete(); }};
      s->SetUpstream(source.SubscribeRaw(std::move(up)));
      return Disposable([s] { s->Dispose(); });
    });
  }

  // The owner, unless it is gone or being destroyed: then its listener lists
  // may be running or going away, and a leftover entry is harmless.
  template <class O>
  static O* Live(const Handle<O>& h) {
    O* o = h.Get();
    return o && !o->IsDestroying() ? o : nullptr;
  }

  static std::function<void()> Completer(const std::shared_ptr<detail::Sink<T>>& s) {
    return [weak = std::weak_ptr<detail::Sink<T>>(s)] {
      if (auto s = weak.lock()) s->Complete();
    };
  }

  Observable<T> DelayOn(double seconds, bool realtime) const {
    Observable<T> source = *this;
    return Observable<T>([source, seconds, realtime](Observer<T> down) {
      // Create the system now, in the subscriber's phase, rather than with the
      // first item, which may arrive inside another system's hook.
      if (Engine* e = Engine::TryGet()) e->GetOrCreateSystem<RxSystem>();
      auto s = std::make_shared<detail::Sink<T>>();
      s->down = std::move(down);
      auto later = [seconds, realtime](std::function<void()> fn) {
        if (RxSystem* rx = detail::RxForSubscribe("Delay"))
          rx->Schedule(seconds, realtime, std::move(fn));
      };
      Observer<T> up{[s, later](const T& v) {
                       if (!s->stopped) later([s, v] { s->Next(v); });
                     },
                     [s, later] {
                       if (!s->stopped) later([s] { s->Complete(); });
                     }};
      s->SetUpstream(source.SubscribeRaw(std::move(up)));
      return Disposable([s] { s->Dispose(); });
    });
  }

  std::shared_ptr<const SubscribeFn> subscribe_;
};

namespace detail {

template <class C, class F>
auto ObservableSources::EveryValueChanged(C& component, F getter)
    -> Observable<std::decay_t<std::invoke_result_t<F&, C&>>> {
  using V = std::decay_t<std::invoke_result_t<F&, C&>>;
  Handle<C> owner(&component);
  return Observable<V>([owner, getter](Observer<V> down) mutable {
           C* c = owner.Get();
           RxSystem* rx = RxForSubscribe("EveryValueChanged");
           if (!c || !rx) {
             if (down.onCompleted) down.onCompleted();
             return Disposable();
           }
           auto s = std::make_shared<Sink<V>>();
           s->down = std::move(down);
           auto last = std::make_shared<V>(getter(*c));
           s->Next(*last);
           auto poll = [s, owner, getter, last](const int64_t&) mutable {
             C* c = owner.Get();
             if (!c || s->stopped) return;
             V v = getter(*c);
             if (v == *last) return;
             *last = v;
             s->Next(v);
           };
           s->SetUpstream(rx->frames()->Subscribe(Observer<int64_t>{poll, {}}));
           return Disposable([s] { s->Dispose(); });
         })
      .TakeUntilDestroy(static_cast<Component&>(component));
}

}  // namespace detail

}  // namespace hf
