/*
 * Turns the wheel segment that enters the trigger box into an amount: the callback takes the label
 * of the segment's first child, ParseAmount checks it, and a valid number goes into winnings and
 * plays the flipper sound.
 */
#include "game/ui/PointerScript.h"

#include <charconv>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/audio/UIAudioManager.h"

namespace hf {

HF_COMPONENT(PointerScript);

void PointerScript::Describe(TypeBuilder<PointerScript>& t) {
  t.Field("winnings", &PointerScript::winnings).Field("triggerBox", &PointerScript::triggerBox);
}

void PointerScript::Start() {
  instance_ = this;
  // A box set in the scene data takes precedence over the one on this object.
  if (!triggerBox) triggerBox = gameObject().GetComponent<BoxCollider2D>();
  SetTriggerOn(false);
}

void PointerScript::SetTriggerOn(bool on) {
  if (BoxCollider2D* box = triggerBox.Get()) box->SetEnabled(on);
}

bool PointerScript::ParseAmount(const std::string& text, int32_t& amount) {
  if (text.empty()) return false;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first unusable character, so "50x" fails the end check, while a number
  // too large for int32_t gives an error. "-50" passes, "+50" does not. The caller's amount is
  // written only after both checks.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  amount = value;
  return true;
}

void PointerScript::OnTriggerEnter2D(Collider2D& other) {
  Transform& segment = other.transform();
  if (segment.childCount() == 0) return;
  ui::Text* label = segment.GetChild(0)->gameObject().GetComponent<ui::Text>();
  if (!label || !ParseAmount(label->text, winnings)) return;
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->PlayFlipperSFX();
}

}  // namespace hf
