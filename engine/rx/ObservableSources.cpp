/*
 * Builds the timer and per-frame sources on top of RxSystem. A factory only captures its settings;
 * finding the engine and registering happen at each subscription. Without an Engine the subscriber
 * gets an empty Disposable, and neither items nor a completion.
 */
#include "engine/core/Fail.h"
#include "engine/rx/Observable.h"

#include <algorithm>

namespace hf::detail {

RxSystem* RxForSubscribe(const char* what) {
  Engine* engine = Engine::TryGet();
  HF_FAIL_IF_V(!engine, nullptr, "{}: no Engine, the stream stays silent", what);
  return &engine->GetOrCreateSystem<RxSystem>();
}

namespace {
// `what` is kept as a bare pointer until subscription, so it must outlive the stream; the callers
// pass literals.
Observable<int64_t> TimerSource(double seconds, bool realtime, bool repeat, const char* what) {
  return Observable<int64_t>([seconds, realtime, repeat, what](Observer<int64_t> down) {
    RxSystem* rx = RxForSubscribe(what);
    if (!rx) return Disposable();
    auto s = std::make_shared<Sink<int64_t>>();
    s->down = std::move(down);
    std::function<void()> fire;
    if (repeat) {
      // The count lives in the sink, so each subscription starts again at 0.
      fire = [s] { s->Next(s->count++); };
    } else {
      fire = [s] {
        // If the handler disposes the subscription during this item, the sink is already finished
        // and Complete does nothing.
        s->Next(0);
        s->Complete();
      };
    }
    // A period of 0 would tick every frame anyway (at most one tick per frame).
    double period = repeat ? std::max(seconds, 1e-6) : 0;
    // Interval(0) passes a first delay of 0 and a period of 1e-6, which keeps it distinct from a
    // one-shot's period of 0.
    s->SetUpstream(rx->ScheduleDisposable(seconds, realtime, std::move(fire), period));
    return Disposable([s] { s->Dispose(); });
  });
}

Observable<int64_t> ListSource(bool steps, const char* what) {
  return Observable<int64_t>([steps, what](Observer<int64_t> down) {
    RxSystem* rx = RxForSubscribe(what);
    if (!rx) return Disposable();
    // No sink in between: the subscriber joins the system's shared list directly.
    return (steps ? rx->steps() : rx->frames())->Subscribe(std::move(down));
  });
}
}  // namespace

Observable<int64_t> ObservableSources::Timer(double seconds) {
  return TimerSource(seconds, false, false, "Timer");
}
Observable<int64_t> ObservableSources::TimerRealtime(double seconds) {
  return TimerSource(seconds, true, false, "TimerRealtime");
}
Observable<int64_t> ObservableSources::Interval(double seconds) {
  return TimerSource(seconds, false, true, "Interval");
}
Observable<int64_t> ObservableSources::IntervalRealtime(double seconds) {
  return TimerSource(seconds, true, true, "IntervalRealtime");
}
Observable<int64_t> ObservableSources::EveryUpdate() {
  return ListSource(false, "EveryUpdate");
}
Observable<int64_t> ObservableSources::EveryFixedUpdate() {
  return ListSource(true, "EveryFixedUpdate");
}

}  // namespace hf::detail
