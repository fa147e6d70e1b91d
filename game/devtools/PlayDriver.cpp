/*
 * Steps the game frame by frame and feeds it pointer, wheel and key input, with waits that test a
 * condition between frames. Frames is the one place that steps the runner, so whatever lets time
 * pass goes through it and afterFrame sees each step. Click and the screen waits build on
 * WaitUntil, which leaves its description in failure_ when the limit runs out. Click resolves a
 * widget path to an object, then to a pixel, and checks that pixel against the UI raycast before
 * pressing.
 */
#include "game/devtools/PlayDriver.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/DragInputArea.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

PlayDriver::PlayDriver(Engine& engine, Runner& runner, int width, int height)
    : engine_(engine), runner_(runner), width_(width), height_(height) {
  engine_.GetOrCreateSystem<InputSystem>().SetScreenSize(width, height);
  engine_.GetOrCreateSystem<ui::UISystem>().SetScreenSize(Vec2{float(width), float(height)});
}

void PlayDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    runner_.Step();
    if (afterFrame) afterFrame();
  }
}

void PlayDriver::Seconds(double seconds) {
  // Rounds up to whole frames and runs at least one, even for zero seconds. The 1e-9 absorbs
  // floating-point error: with frames of 1/60 s, 0.5 s means 30 frames, and a quotient a hair
  // above 30 would otherwise become 31.
  Frames(std::max(1, int(std::ceil(seconds / runner_.frameSeconds() - 1e-9))));
}

bool PlayDriver::WaitUntil(const std::string& what, const std::function<bool()>& done,
                           double seconds) {
  int frames = int(std::ceil(seconds / runner_.frameSeconds()));
  // The condition is tested once more than frames are run: a limit of 2 frames gives tests at i =
  // 0, 1 and 2, so a condition met by the last frame still counts. A limit of zero tests once and
  // runs nothing.
  for (int i = 0;; ++i) {
    if (done()) return true;
    if (i >= frames) break;
    Frames(1);
  }
  // A later success does not clear this text, so it describes the latest wait only right after a
  // call that returned false.
  failure_ = what;
  return false;
}

UIScreen* PlayDriver::TopScreen() const {
  UIManager* manager = ServiceLocator::Find<UIManager>();
  return manager ? manager->TopScreen() : nullptr;
}

bool PlayDriver::IsShown(const std::string& screen) const {
  UIManager* manager = ServiceLocator::Find<UIManager>();
  if (!manager) return false;
  for (const Handle<UIScreen>& h : manager->screens) {
    UIScreen* s = h.Get();
    if (s && s->gameObject().name() == screen && s->enabled() && s->Canvas() &&
        s->Canvas()->enabled())
      return true;
  }
  return false;
}

bool PlayDriver::WaitForScreen(const std::string& screen, double seconds) {
  return WaitUntil(
      "screen " + screen + " on top",
      [&] {
        UIScreen* top = TopScreen();
        return top && top->gameObject().name() == screen && IsShown(screen);
      },
      seconds);
}

GameObject* PlayDriver::FindShown(const std::string& path) const {
  // "UIMainMenu/Buttons/Play Button" splits into the root "UIMainMenu" and the child path
  // "Buttons/Play Button". Without a slash the whole path names the root, which is then the result
  // itself.
  size_t slash = path.find('/');
  GameObject* root = engine_.Find(path.substr(0, slash));
  if (!root) return nullptr;
  GameObject* object = root;
  if (slash != std::string::npos) {
    Transform* t = root->transform().Find(path.substr(slash + 1));
    object = t ? &t->gameObject() : nullptr;
  }
  return object && object->activeInHierarchy() ? object : nullptr;
}

std::optional<Vec2> PlayDriver::PointOf(const std::string& path, Vec2 at) const {
  GameObject* object = FindShown(path);
  if (!object) return std::nullopt;
  Rect r = ui::RectTransform::Of(*object).screenRect();
  return Vec2{r.x + r.width * at.x, r.y + r.height * at.y};
}

bool PlayDriver::Hits(GameObject& target, Vec2 point) const {
  auto* ui = engine_.GetSystem<ui::UISystem>();
  ui::Graphic* hit = ui ? ui->Raycast(point) : nullptr;
  if (!hit) return false;
  // The graphic under the pointer must be the widget or one of its parts.
  for (Transform* t = &hit->gameObject().transform(); t; t = t->parent())
    if (&t->gameObject() == &target) return true;
  return false;
}

bool PlayDriver::WaitForClear(Vec2 point, double seconds) {
  return WaitUntil(
      "no screen over the play field",
      [&] {
        auto* ui = engine_.GetSystem<ui::UISystem>();
        if (ui && ui->Raycast(point) != nullptr) return false;
        // The level takes presses only once it has settled after loading.
        for (DragInputArea* area : engine_.FindObjectsOfType<DragInputArea>())
          if (!area->ReadyToAim()) return false;
        return true;
      },
      seconds);
}

bool PlayDriver::Click(const std::string& path, Vec2 at, double seconds) {
  Vec2 point;
  bool ready = WaitUntil(
      "a click on " + path,
      [&] {
        GameObject* object = FindShown(path);
        if (!object) return false;
        if (auto* s = object->GetComponent<ui::Selectable>(); s && !s->IsInteractable())
          return false;
        auto c = PointOf(path, at);
        if (!c || !Hits(*object, *c)) return false;
        // Taken from the very test that succeeded. No frame runs between that test and the press,
        // so a moving widget cannot leave the point in the meantime.
        point = *c;
        return true;
      },
      seconds);
  if (!ready) return false;
  auto& input = engine_.GetOrCreateSystem<InputSystem>();
  input.PointerDown(InputSystem::kMouse, point);
  Frames(1);
  input.PointerUp(InputSystem::kMouse, point);
  Frames(1);
  return true;
}

void PlayDriver::Drag(Vec2 from, Vec2 to, double seconds, bool release) {
  // The same timed script as the shot simulator plays, so a drag found with
  // `hoopfling sim` gives the same shot here. The press waits one frame: the
  // first frame of a script already covers one frame of script time, and a
  // press sharing it with the first move would start the drag a step along.
  const double t0 = runner_.frameSeconds();
  auto script = std::make_shared<ScriptedInput>();
  if (release) {
    script->Drag(t0, from, to, seconds);
  } else {
    script->PointerDown(t0, from);
    // For 0.5 s this gives 29 moves, 1/60 s apart, at fractions 1/30 to 29/30; the move after the
    // loop lands exactly on `to`. For zero seconds only the press and that last move remain.
    int moves = std::max(0, int(std::ceil(seconds * 60.0)) - 1);
    for (int i = 1; i <= moves; ++i) {
      float f = float(i) / float(moves + 1);
      script->PointerMove(t0 + seconds * f, from + (to - from) * f);
    }
    script->PointerMove(t0 + seconds, to);
  }
  auto& input = engine_.GetOrCreateSystem<InputSystem>();
  input.Play(script);
  // Caps the run at the script's length plus two frames; the loop ends sooner once the script
  // reports that it has finished.
  int frames = int(std::ceil((t0 + seconds) / runner_.frameSeconds())) + 2;
  for (int i = 0; i < frames && !script->finished(); ++i) Frames(1);
}

void PlayDriver::Release(Vec2 at) {
  engine_.GetOrCreateSystem<InputSystem>().PointerUp(InputSystem::kMouse, at);
  Frames(1);
}

void PlayDriver::PressKey(Key key) {
  auto& input = engine_.GetOrCreateSystem<InputSystem>();
  input.KeyDown(key);
  Frames(1);
  input.KeyUp(key);
  Frames(1);
}

bool PlayDriver::Wheel(const std::string& path, float notches) {
  // Decides at once, without Click's waiting or its raycast for covering graphics. The pointer has
  // to move before the scroll so that the wheel turns over this widget.
  auto point = FindShown(path) ? PointOf(path) : std::nullopt;
  if (!point) {
    failure_ = "the wheel over " + path;
    return false;
  }
  auto& input = engine_.GetOrCreateSystem<InputSystem>();
  input.PointerMove(InputSystem::kMouse, *point);
  input.Scroll({0, notches});
  Frames(1);
  return true;
}

}  // namespace hf
