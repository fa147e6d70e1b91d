// UIWheel: the prize wheel's screen (the wheel itself is SpinToWinScript).
// While the screen is shown it writes the time left until the next daily spin
// into `timeText` through UpdateText, from the time fetch's countdown:
// `nextSpinTerm` formatted with "H:MM" while the day since the last spin
// runs, `readyTerm` once it has run out or before any spin, and nothing while
// the time is not known. Opening the screen asks for the time anew.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/IScreenHandlers.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIWheel : public IScreenPushHandler {
 public:
  Handle<ui::Text> timeText;
  std::string nextSpinTerm;
  std::string readyTerm;

  void Initialize(UIScreen& context) override;
  void OnPush() override;
  /// Writes `timeRemaining` into timeText.
  void UpdateText(const std::string& timeRemaining);
  /// What timeText shows for the time fetch's current state.
  std::string TimeLeftText() const;

  static void Describe(TypeBuilder<UIWheel>& t);

 private:
  std::optional<std::string> shownFor_;  ///< the countdown the text was last written for
  bool shownKnown_ = false;
};

}  // namespace hf
