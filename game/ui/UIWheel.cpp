/*
 * Keeps the daily spin's countdown text up to date by polling the time fetch every frame while the
 * canvas is enabled. Initialize sets up the polling, OnPush clears the remembered state and
 * requests the time, and TimeLeftText chooses the wording.
 */
#include "game/ui/UIWheel.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/TimeGetScript.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UIWheel, IScreen);

void UIWheel::Describe(TypeBuilder<UIWheel>& t) {
  t.Field("timeText", &UIWheel::timeText)
      .Field("nextSpinTerm", &UIWheel::nextSpinTerm)
      .Field("readyTerm", &UIWheel::readyTerm);
}

void UIWheel::Initialize(UIScreen& context) {
  Handle<UIScreen> screen(&context);
  Observable<int64_t>::EveryUpdate()
      .Subscribe([this, screen](const int64_t&) {
        UIScreen* s = screen.Get();
        ui::Canvas* canvas = s ? s->Canvas() : nullptr;
        if (!canvas || !canvas->enabled()) return;
        // The text changes once a minute at most: rebuild it only when the countdown moved.
        TimeGetScript* clock = TimeGetScript::TryGet();
        std::string_view now = clock ? std::string_view(clock->timeDifference) : std::string_view();
        const bool known = clock && clock->Now();
        // The countdown alone is not enough: it can be empty both before the time is known and
        // when no spin has been made. The known flag turning true is then what replaces the blank
        // text with `readyTerm`.
        if (shownFor_ && now == *shownFor_ && known == shownKnown_) return;
        shownFor_ = std::string(now);
        shownKnown_ = known;
        UpdateText(TimeLeftText());
      })
      .AddTo(context);
}

void UIWheel::OnPush() {
  shownFor_.reset();  // written afresh on every opening
  if (TimeGetScript* clock = TimeGetScript::TryGet()) clock->Refresh();
}

void UIWheel::UpdateText(const std::string& timeRemaining) {
  if (ui::Text* text = timeText.Get()) text->SetText(timeRemaining);
}

std::string UIWheel::TimeLeftText() const {
  TimeGetScript* clock = TimeGetScript::TryGet();
  if (!clock || !clock->Now()) return {};
  Localization& locale = Localization::Get();
  if (!SettingsStore::Get().HasKey(TimeGetScript::kLastSpinKey)) return locale.Translate(readyTerm);
  if (clock->timeDifference.empty()) return {};  // the stored time is unreadable
  // 0:00 and negative hours count as run out, while 0:01 still shows the countdown. The earlier
  // returns matter, since these numbers mean nothing without a readable last spin.
  if (clock->hourDifference < 0 || (clock->hourDifference == 0 && clock->minuteDifference == 0))
    return locale.Translate(readyTerm);
  return locale.Format(nextSpinTerm, {clock->timeDifference});
}

}  // namespace hf
