/*
 * Gathers pointer, key and wheel events as they arrive and turns them into one steady snapshot per
 * frame. SDL events enter through HandleSdlEvent() and scripted ones through PlayUntil();
 * BeginFrame() copies the gathered state into frame_ and clears what belongs to a single frame.
 * One pointer at a time is primary and drives position, down, up and held; other fingers are
 * tracked but do not disturb it.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"

namespace hf {
namespace {
// primary_ is compared with pointer ids directly, so this value must match no real one; finger ids
// made from SDL events are 0 or more.
constexpr int kNoPointer = InputSystem::kMouse - 1;

// Both Enter keys read as Return. Other codes are cast unchanged, so Key's values must equal SDL's
// keycodes.
Key SdlKey(SDL_Keycode code) {
  return code == SDLK_KP_ENTER ? Key::Return : static_cast<Key>(code);
}
}  // namespace

InputSystem::InputSystem() {
  // Room reserved up front lets the per-frame assign() and clear() reuse their buffers for
  // ordinary numbers of keys.
  for (auto* keys :
       {&keysHeld_, &keysDown_, &keysUp_, &frame_.keysDown, &frame_.keysHeld, &frame_.keysUp})
    keys->reserve(16);
  fingers_.reserve(10);
}
InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
  // The script plays before the snapshot is taken, so events due by now show up in this frame.
  if (script_) script_->PlayUntil(Time::RealNow() - scriptStart_, *this);

  frame_.position = position_;
  frame_.down = pendingDown_;
  frame_.up = pendingUp_;
  // Taken from the present state, not from the events: a press and release between two frames
  // gives down and up, but not held.
  frame_.held = primary_ != kNoPointer;
  frame_.keyboardHeld = primary_ == kKeyboard;
  frame_.used = pendingUse_;
  pendingUse_ = false;
  // Lifted fingers count for one more frame, so a quick tap is not missed: one finger down and one
  // just lifted gives 2, then 1 in the next frame.
  frame_.touchCount = static_cast<int>(fingers_.size()) + fingersLifted_;
  frame_.scroll = pendingScroll_;
  pendingScroll_ = {};
  frame_.keysDown.assign(keysDown_.begin(), keysDown_.end());
  frame_.keysUp.assign(keysUp_.begin(), keysUp_.end());
  frame_.keysHeld.assign(keysHeld_.begin(), keysHeld_.end());
  // Only the press and release lists are emptied; keysHeld_ lasts until KeyUp().
  keysDown_.clear();
  keysUp_.clear();
  pendingDown_ = pendingUp_ = false;
  fingersLifted_ = 0;
}

void InputSystem::SetScreenSize(int width, int height) {
  // At least 1, so a size of 0 never reaches code that divides by it.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void InputSystem::PointerDown(int id, Vec2 p) {
  // The keyboard's pointer ranks lowest: its press is ignored while another pointer or finger is
  // down, and a real press displaces it without reporting an up.
  if (id != kKeyboard) {
    pendingUse_ = true;
    if (primary_ == kKeyboard) primary_ = kNoPointer;  // a real press takes over
  } else if (primary_ != kNoPointer || !fingers_.empty()) {
    return;
  } else {
    primary_ = kKeyboard;
    position_ = p;
    pendingDown_ = true;
    return;
  }
  if (id != kMouse) {
    if (FindFinger(id)) return;  // already down: a repeated event
    fingers_.push_back({id, p});
  }
  if (primary_ != kNoPointer) return;  // another pointer holds the press
  // Reached when the primary finger has lifted while another stays down: the mouse may not take
  // over then, though a new finger may. The finger left down is not promoted.
  if (id == kMouse && !fingers_.empty()) return;
  primary_ = id;
  position_ = p;
  pendingDown_ = true;
}

void InputSystem::PointerMove(int id, Vec2 p) {
  if (id == kKeyboard) {
    if (primary_ == kKeyboard) position_ = p;
    return;
  }
  // A motion event that leaves the mouse where it was does not count as use.
  if (id == kMouse && p != mouse_) pendingUse_ = true;
  if (id == kMouse) mouse_ = p;
  if (id != kMouse) {
    pendingUse_ = true;
    if (Finger* f = FindFinger(id)) f->position = p;
  }
  // The mouse also moves the position while no button is held (hovering).
  if (id == primary_ || (primary_ == kNoPointer && id == kMouse && fingers_.empty())) position_ = p;
}

void InputSystem::PointerUp(int id, Vec2 p) {
  if (id != kKeyboard) pendingUse_ = true;
  if (id != kMouse && id != kKeyboard) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.id == id; });
    // A release for a finger that is not tracked, such as one ReleaseAll() already let go, changes
    // neither the count nor the primary pointer.
    if (it == fingers_.end()) return;
    fingers_.erase(it);
    ++fingersLifted_;
  }
  // Lifting a secondary finger does not end the press.
  if (id != primary_) return;
  position_ = p;
  primary_ = kNoPointer;
  pendingUp_ = true;
}

void InputSystem::KeyDown(Key key) {
  if (Has(keysHeld_, key)) return;  // a repeat
  keysHeld_.push_back(key);
  // Pressing, releasing and pressing again within one frame lists the key once. KeyUp() leaves
  // this entry in place, so a quick tap reports both down and up.
  if (!Has(keysDown_, key)) keysDown_.push_back(key);
}

void InputSystem::KeyUp(Key key) {
  auto it = std::find(keysHeld_.begin(), keysHeld_.end(), key);
  if (it == keysHeld_.end()) return;
  keysHeld_.erase(it);
  if (!Has(keysUp_, key)) keysUp_.push_back(key);
}

void InputSystem::Scroll(Vec2 notches) {
  // Adds up until BeginFrame() takes it: two events of one notch make 2 in that frame.
  pendingScroll_ += notches;
}

void InputSystem::DropKeyboardPointer() {
  // Ends the press silently: pendingUp_ is not set, so no release is reported.
  if (primary_ == kKeyboard) primary_ = kNoPointer;
}

// Goes through PointerUp() and KeyUp(), so the next frame reports the releases; the keyboard's
// pointer is the exception. Both loops end because each call removes the entry it was given.
void InputSystem::ReleaseAll() {
  DropKeyboardPointer();
  while (!fingers_.empty()) PointerUp(fingers_.front().id, fingers_.front().position);
  if (primary_ == kMouse) PointerUp(kMouse, position_);
  while (!keysHeld_.empty()) KeyUp(keysHeld_.back());
}

void InputSystem::SetDeviceInputDiverted(bool diverted) {
  if (diverted && !diverted_) ReleaseAll();  // nothing the player held stays down
  diverted_ = diverted;
  // The count restarts on every call, even when the diverted state stays the same.
  divertedPresses_ = 0;
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
  // Devices are probed once, at the first event; a later finger press can still turn touch support
  // on.
  if (!touchProbed_) {
    touchProbed_ = true;
    if (SDL_GetNumTouchDevices() > 0) touchSupported_ = true;
  }
  // SDL's y runs down from the top edge; ours runs up from the bottom edge.
  auto fromMouse = [this](int x, int y) {
    // At height 720, SDL's row 0 becomes 719 and row 719 becomes 0.
    return Vec2{static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
  };
  // At height 720, a y of 0 gives 719; a y of 1 would give -1 and is held at 0.
  auto fromFinger = [this](float x, float y) {  // SDL gives fingers as 0..1 fractions
    return Vec2{x * static_cast<float>(width_),
                std::max(0.0f, static_cast<float>(height_) * (1 - y) - 1)};
  };
  if (diverted_) {
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
        (e.type == SDL_KEYDOWN && !e.key.repeat))
      ++divertedPresses_;
    // Window events still pass while input is diverted, so resizing and focus loss keep working.
    if (e.type != SDL_WINDOWEVENT) return;
  }
  // Finger ids are 64-bit; the pointer ids here are small ints.
  auto fingerId = [](SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends touches as made-up mouse events; without this test one touch would act as
      // both a finger and the mouse.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        PointerDown(kMouse, fromMouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        PointerUp(kMouse, fromMouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        PointerMove(kMouse, fromMouse(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      touchSupported_ = true;
      PointerDown(fingerId(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      PointerMove(fingerId(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      PointerUp(fingerId(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL negates the wheel values when the direction is flipped; the factor of -1 turns them
      // back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Scroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) KeyDown(SdlKey(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      KeyUp(SdlKey(e.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      // Focus loss releases everything held, since the matching up events may never reach this
      // window.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetScreenSize(e.window.data1, e.window.data2);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        ReleaseAll();
      break;
    default:
      break;
  }
}

void InputSystem::Play(std::shared_ptr<ScriptedInput> script) {
  script_ = std::move(script);
  // Script time counts from this call, so BeginFrame() passes the real seconds since then.
  scriptStart_ = Time::RealNow();
  // A null script stops playback and leaves the screen size and touch support as they were.
  if (!script_) return;
  // A script overrides only the settings it carries; the size goes through SetScreenSize(), so the
  // minimum of 1 holds here too.
  if (script_->screenSize)
    SetScreenSize(static_cast<int>(script_->screenSize->x),
                  static_cast<int>(script_->screenSize->y));
  if (script_->touchSupported) touchSupported_ = *script_->touchSupported;
}

}  // namespace hf
