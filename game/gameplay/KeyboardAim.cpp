#include "game/gameplay/KeyboardAim.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/DragInputArea.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/TiltButton.h"

namespace hf {

HF_COMPONENT(KeyboardAim);

void KeyboardAim::Describe(TypeBuilder<KeyboardAim>&) {}

namespace {
constexpr Key kArrows[4] = {Key::Left, Key::Right, Key::Up, Key::Down};
constexpr Vec2 kDirections[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// `key` went down this frame and the UI left it alone.
bool Fresh(const InputSystem& input, Key key) {
  ui::EventSystem* events = ui::EventSystem::Current();
  return input.keyDown(key) && !(events && events->KeyUsed(key));
}

bool CoveredByUI(Vec2 p) {
  ui::EventSystem* events = ui::EventSystem::Current();
  return events && events->IsPointerOverUI(p);
}
}  // namespace

Ragdoll* KeyboardAim::TheRagdoll() const {
  auto* area = gameObject().GetComponent<DragInputArea>();
  return area ? area->ragdoll.Get() : nullptr;
}

Vec2 KeyboardAim::Pointer() const {
  return {std::round(start_.x - vector_.x), std::round(start_.y - vector_.y)};
}

Vec2 KeyboardAim::drag() const {
  if (state_ == State::Idle) return {};
  return start_ - Pointer();
}

bool KeyboardAim::CanAim(const Ragdoll& r) const {
  return !r.hasLaunched && !r.isShot && !r.isPlacingPortal && !r.IsInCannon &&
         Time::TimeScale() > 0;
}

void KeyboardAim::Update() {
  InputSystem* input = Input::System();
  Ragdoll* r = TheRagdoll();
  if (!input || !r || input->deviceInputDiverted()) return;

  if (state_ == State::Aiming && !input->keyboardPointerHeld()) {
    state_ = State::Idle;  // a real press took over, or the window lost the focus
    vector_ = {};
  }
  if (state_ == State::Pressed && input->keyboardPointerHeld()) state_ = State::Aiming;
  if (r->hasLaunched) {
    Tilt();
    return;
  }
  if (tilting_ != 0) {
    // The shot ended with a tilt held (an endless run stands the figure up
    // for the next shot): let go of the tilt button first.
    if (input->keyboardPointerHeld())
      input->PointerUp(InputSystem::kKeyboard, input->pointerPosition());
    tilting_ = 0;
    return;
  }
  if (state_ == State::Idle) {
    auto* area = gameObject().GetComponent<DragInputArea>();
    bool arrow = std::any_of(std::begin(kArrows), std::end(kArrows),
                             [&](Key k) { return Fresh(*input, k); });
    if (!arrow || !area || !area->ReadyToAim() || !CanAim(*r) || input->pointerHeld()) return;
    // The start keeps the longest drag on the screen, so every pointer
    // position of the aim is one a finger could reach.
    const Vec3 anchor = r->AnchorPoint();
    const float w = float(Input::ScreenWidth()), h = float(Input::ScreenHeight());
    const float reach = std::max(0.0f, r->launchLineLengthMax) + 2;
    auto keep = [reach](float v, float size) {
      float lo = std::min(reach, size / 2), hi = std::max(size - 1 - reach, size / 2);
      return std::round(std::clamp(v, lo, hi));
    };
    start_ = {keep(anchor.x, w), keep(anchor.y, h)};
    if (CoveredByUI(start_)) return;
    vector_ = {};
    input->PointerDown(InputSystem::kKeyboard, start_);
    state_ = State::Pressed;
    if (ui::EventSystem* events = ui::EventSystem::Current()) events->focus().SetFocus(nullptr);
  }
  // A pop-up over the aim (the pause screen) holds it still.
  if (!CanAim(*r) || CoveredByUI(start_)) return;
  MoveAim(*r);
  if (state_ == State::Aiming && drag() != Vec2{} &&
      (Fresh(*input, Key::Space) || Fresh(*input, Key::Return))) {
    input->PointerUp(InputSystem::kKeyboard, Pointer());
    state_ = State::Idle;
    vector_ = {};
  }
}

void KeyboardAim::MoveAim(const Ragdoll& r) {
  InputSystem& input = *Input::System();
  const double now = Time::RealNow();
  const float dt = Time::UnscaledDeltaTime();
  for (int i = 0; i < 4; ++i) {
    if (Fresh(input, kArrows[i])) {
      vector_ += kDirections[i] * kStep;
      heldSince_[i] = now;
    } else if (input.keyHeld(kArrows[i]) && heldSince_[i] > 0) {
      double held = now - heldSince_[i] - kRepeatDelay;
      if (held <= 0) continue;
      float ramp = float(std::clamp(held / kRampSeconds, 0.0, 1.0));
      vector_ += kDirections[i] * (Lerp(kSlowSpeed, kFastSpeed, ramp) * dt);
    } else {
      heldSince_[i] = 0;
    }
  }
  const float longest = std::max(r.launchLineLengthMax, 1.0f);
  if (vector_.Length() > longest) vector_ = vector_.Normalized() * longest;
  // The press frame shows the start; the stand-in moves from the next one,
  // so the drag begins where it pressed.
  if (state_ == State::Aiming && Pointer() != input.pointerPosition())
    input.PointerMove(InputSystem::kKeyboard, Pointer());
}

void KeyboardAim::Tilt() {
  InputSystem& input = *Input::System();
  ui::EventSystem* events = ui::EventSystem::Current();
  auto held = [&](Key k) { return input.keyHeld(k) && !(events && events->KeyUsed(k)); };
  int want = held(Key::Left) ? -1 : held(Key::Right) ? 1 : 0;
  if (want == tilting_) return;
  if (tilting_ != 0) {
    if (input.keyboardPointerHeld())
      input.PointerUp(InputSystem::kKeyboard, input.pointerPosition());
    tilting_ = 0;
    return;  // the release is seen first; the other side presses next frame
  }
  if (input.pointerHeld()) return;
  for (TiltButton* b : Engine::Get().FindObjectsOfType<TiltButton>()) {
    if (b->isLeft != (want < 0) || !b->isActiveAndEnabled()) continue;
    Rect rect = ui::RectTransform::Of(b->gameObject()).screenRect();
    Vec2 centre{std::round(rect.x + rect.width / 2), std::round(rect.y + rect.height / 2)};
    input.PointerDown(InputSystem::kKeyboard, centre);
    tilting_ = want;
    return;
  }
}

void KeyboardAim::Drop() {
  if (InputSystem* input = Input::System(); input && (state_ != State::Idle || tilting_ != 0))
    input->DropKeyboardPointer();
  state_ = State::Idle;
  vector_ = {};
  tilting_ = 0;
}

void KeyboardAim::OnDisable() {
  Drop();
}

}  // namespace hf
