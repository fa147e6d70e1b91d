// TimeGetScript: the date from an outside web server (TimeFetch) and the
// countdown to the next daily spin of the prize wheel, measured from the
// stored time of the last spin ("LastSpin", an HTTP date).
//
// Requests: at most one in flight; a new one when the wheel screen opens
// (Refresh) and then at most once a minute of real time while its screen is
// shown. Between answers the time runs on from the last good answer by the
// real time passed, so the countdown moves every step; a failed request keeps
// the last good answer. A server that cannot be reached or sends no readable
// Date, and a stored "LastSpin" that is not a readable date, are each logged
// once (until the next good value) and otherwise ignored: no countdown then.
//
// Countdown (while shown, once a second and on every new time or spin, with
// "LastSpin" stored and a time known):
// m = whole minutes of (LastSpin - now), towards 0. For a spin e = -m > 0
// minutes ago, with q = (e - 1) div 60: hours 23 - q and minutes
// 60 (q + 1) - e, that is 1440 - e minutes left ("22:30" 90 minutes after a
// spin); after 24 hours it runs on below zero (0:00, then -1:59 ...). A spin
// less than a minute ago, or a stored time ahead of now, reads 24:00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/TimeFetch.h"

namespace hf {

template <class T>
class TypeBuilder;

class TimeGetScript : public Component {
 public:
  static constexpr double kRefreshSeconds = 60;
  static constexpr const char* kLastSpinKey = "LastSpin";

  struct Countdown {
    int32_t hours = 24;
    int32_t minutes = 0;
    std::string text;  ///< "22:05"
  };

  /// The time fetch that started last, or null.
  /// The registered instance, or null when there is none.
  static TimeGetScript* TryGet() { return instance_.Get(); }
  static TimeGetScript* Instance() { return TryGet(); }

  /// The Date header of the last good answer, as received; empty before one.
  std::string netTime;
  /// The last non-empty netTime.
  std::string lastSavedTime;
  int32_t minuteDifference = 0;
  int32_t hourDifference = 0;
  /// The countdown text; empty while there is none.
  std::string timeDifference;

  /// Asks for the time now, unless a request is already in flight.
  void Refresh();
  /// The server's time now, or none before its first good answer.
  std::optional<TimeFetch::TimePoint> Now() const;
  /// Stores the time now under "LastSpin" (nothing before a good answer).
  void StoreLastSpin();
  /// Requests sent so far.
  int RequestsSent() const { return requests_; }
  bool RequestInFlight() const { return inFlight_; }

  static Countdown CountdownBetween(TimeFetch::TimePoint lastSpin, TimeFetch::TimePoint now);

  void Start() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<TimeGetScript>& t);

 private:
  bool Shown();
  void UpdateCountdown();

  static inline Handle<TimeGetScript> instance_;
  bool inFlight_ = false;
  double lastRequest_ = 0;
  int requests_ = 0;
  std::optional<TimeFetch::TimePoint> lastGood_;
  double lastGoodAt_ = 0;     ///< real time when lastGood_ arrived
  double lastCountdown_ = 0;  ///< real time of the last countdown update
  bool answerProblemLogged_ = false;
  std::string badStoredLogged_;
};

}  // namespace hf
