/*
 * Estimates the server's time from the last good answer plus the real time passed since, and
 * compares it with the stored last spin to form the countdown. FixedUpdate drives this while the
 * parent canvas is enabled, starting requests and renewing the countdown; a good answer and
 * StoreLastSpin renew it as well. lastGood_ and lastGoodAt_ form a pair that must change together,
 * since Now() adds the time elapsed from one to the other.
 */
#include "game/ui/TimeGetScript.h"

#include <chrono>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"

namespace hf {

HF_COMPONENT(TimeGetScript);

void TimeGetScript::Describe(TypeBuilder<TimeGetScript>& t) {
  t.Field("netTime", &TimeGetScript::netTime)
      .Field("lastSavedTime", &TimeGetScript::lastSavedTime)
      .Method("Refresh", &TimeGetScript::Refresh);
}

void TimeGetScript::Start() {
  instance_ = this;
}

bool TimeGetScript::Shown() {
  ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
  return canvas && canvas->enabled();
}

void TimeGetScript::Refresh() {
  if (inFlight_) return;
  inFlight_ = true;
  ++requests_;
  lastRequest_ = Time::RealNow();
  // The answer may arrive after this component is gone, so the callback holds a handle instead of
  // this.
  Handle<TimeGetScript> self(this);
  TimeFetch::Fetch([self](const TimeFetch::Answer& answer) {
    TimeGetScript* me = self.Get();
    if (!me) return;
    me->inFlight_ = false;
    if (!answer.time) {
      if (!me->answerProblemLogged_)
        HF_LOG_WARNING("time fetch: {}; the wheel's countdown waits for the server",
                       answer.problem);
      me->answerProblemLogged_ = true;
      return;
    }
    me->answerProblemLogged_ = false;
    me->lastGood_ = answer.time;
    me->lastGoodAt_ = Time::RealNow();
    me->netTime = answer.date;
    me->lastSavedTime = answer.date;
    me->UpdateCountdown();
  });
}

std::optional<TimeFetch::TimePoint> TimeGetScript::Now() const {
  if (!lastGood_) return std::nullopt;
  // An answer received at real time 100 and a call at 130 give the answer's time plus 30 seconds.
  auto since = std::chrono::duration<double>(Time::RealNow() - lastGoodAt_);
  return *lastGood_ + std::chrono::duration_cast<TimeFetch::TimePoint::duration>(since);
}

void TimeGetScript::StoreLastSpin() {
  auto now = Now();
  if (!now) return;
  SettingsStore::Get().SetString(kLastSpinKey, TimeFetch::FormatHttpDate(*now));
  UpdateCountdown();
}

void TimeGetScript::FixedUpdate() {
  if (!Shown()) return;
  // The first request goes out at once. After that the age of the last request counts, whether it
  // succeeded or not, so a failing server is not asked on every step.
  if (!inFlight_ && (requests_ == 0 || Time::RealNow() - lastRequest_ >= kRefreshSeconds))
    Refresh();
  // The countdown shows minutes: once a second of real time is plenty.
  if (Time::RealNow() - lastCountdown_ < 1.0 && lastCountdown_ > 0) return;
  // lastCountdown_ is 0 until the first pass, which therefore does not wait out the second.
  lastCountdown_ = Time::RealNow();
  UpdateCountdown();
}

void TimeGetScript::UpdateCountdown() {
  SettingsStore& settings = SettingsStore::Get();
  auto now = Now();
  if (!now || !settings.HasKey(kLastSpinKey)) {
    // Only the empty text says that there is no countdown; the hour and minute fields keep their
    // last values.
    timeDifference.clear();
    return;
  }
  std::string stored = settings.GetString(kLastSpinKey);
  auto lastSpin = TimeFetch::ParseHttpDate(stored);
  if (!lastSpin) {
    // Comparing with the remembered text keeps one bad value from being logged every second, while
    // a different bad value is logged again.
    if (badStoredLogged_ != stored)
      HF_LOG_WARNING("The stored time of the last wheel spin is not a date: \"{}\"; ignored",
                     stored);
    badStoredLogged_ = stored;
    timeDifference.clear();
    return;
  }
  Countdown c = CountdownBetween(*lastSpin, *now);
  hourDifference = c.hours;
  minuteDifference = c.minutes;
  timeDifference = std::move(c.text);
}

TimeGetScript::Countdown TimeGetScript::CountdownBetween(TimeFetch::TimePoint lastSpin,
                                                         TimeFetch::TimePoint now) {
  using namespace std::chrono;
  // duration_cast truncates towards 0, as the countdown wants.
  const int64_t m = duration_cast<minutes>(lastSpin - now).count();
  Countdown c;
  if (m < 0) {
    const int64_t e = -m;
    // The - 1 keeps whole hours together: e = 60 gives q = 0 and 23:00, e = 61 gives q = 1 and
    // 22:59. Without it, e = 60 would read 22:60.
    const int64_t q = (e - 1) / 60;
    c.hours = int32_t(23 - q);
    c.minutes = int32_t(60 * (q + 1) - e);
  }
  // m >= 0: just spun, or a stored time ahead of the server's; a full day to go.
  c.text = std::to_string(c.hours) + (c.minutes < 10 ? ":0" : ":") + std::to_string(c.minutes);
  return c;
}

}  // namespace hf
