#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DebugGui.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace hf::ui {

namespace {
// First enabled component with interface I at or above `start`.
template <class I>
Component* FindReceiver(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
  return nullptr;
}

// The receiver as interface I, when it is still there and live.
template <class I>
I* Live(const Handle<Component>& h) {
  Component* c = h.Get();
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<I*>(c);
}

std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    out.push_back(&t->gameObject());
  return out;
}

template <class I, class Fn>
void ForEachOn(GameObject* go, Fn fn) {
  std::vector<Handle<Component>> list;
  for (auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
  for (auto& h : list)
    if (I* i = Live<I>(h)) fn(*i);
}
}  // namespace

PointerState EventSystem::FromInput() {
  PointerState s;
  s.position = Input::PointerPosition();
  s.held = Input::GetPointer();
  s.pressedThisFrame = Input::GetPointerDown();
  s.releasedThisFrame = Input::GetPointerUp();
  InputSystem* input = Input::System();
  s.used = input && input->pointerUsed();
  return s;
}

EventSystem* EventSystem::Current() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 p) const {
  auto* ui = Engine::Get().GetSystem<UISystem>();
  DebugGui* tools = DebugGui::Current();
  return (ui && ui->Raycast(p)) || (tools && tools->CoversPoint(p));
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& e) {
  GameObject* old = hovered_.Get();
  if (old == hit) return;
  std::vector<GameObject*> before = Chain(old), after = Chain(hit);
  hovered_ = hit;
  auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  // Handles, not pointers: a callback may destroy objects of either chain.
  std::vector<Handle<GameObject>> exits, enters;
  for (GameObject* g : before)
    if (!contains(after, g)) exits.emplace_back(g);
  for (GameObject* g : after)
    if (!contains(before, g)) enters.emplace_back(g);
  for (auto& h : exits)
    if (GameObject* g = h.Get())
      ForEachOn<PointerExitHandler>(g, [&](auto& i) { i.OnPointerExit(e); });
  for (auto& h : enters)
    if (GameObject* g = h.Get())
      ForEachOn<PointerEnterHandler>(g, [&](auto& i) { i.OnPointerEnter(e); });
}

void EventSystem::BeginFrame() {
  PointerState now = source_ ? source_() : injected_ ? *injected_ : FromInput();
  PointerState before = last_;
  last_ = now;
  auto* ui = Engine::Get().GetSystem<UISystem>();
  // Nobody sees the UI (a simulated shot): a pointer that stayed where it was,
  // as it was, is over what it was over, unless that is gone.
  const bool unchanged = ui && ui->unseen() && now.position == before.position &&
                         now.held == before.held && !now.pressedThisFrame &&
                         !now.releasedThisFrame && (!lastHitObject_ || lastHit_.Get());
  GameObject* hit = nullptr;
  if (unchanged) {
    hit = lastHit_.Get();
  } else {
    Graphic* g = ui ? ui->Raycast(now.position) : nullptr;
    hit = g ? &g->gameObject() : nullptr;
    lastHit_ = hit;
    lastHitObject_ = hit != nullptr;
  }
  // The developer tools' windows count as UI too: a drag that starts on the
  // console is not the game's.
  DebugGui* tools = DebugGui::Current();
  overUI_ = hit != nullptr || (tools && tools->CoversPoint(now.position));

  bool pressed = now.pressedThisFrame || (now.held && !before.held);
  bool released = now.releasedThisFrame || (!now.held && before.held);
  // Receivers of a press still in progress.
  bool pressing = down_ || up_ || click_ || drag_;
  PointerEventData e;
  e.position = now.position;
  e.delta = pressed ? Vec2{} : now.position - before.position;
  e.pressPosition = pressPosition_;
  e.hit = hit;

  UpdateHover(hit, e);
  if (Vec2 wheel = Input::ScrollDelta(); wheel != Vec2{}) {
    e.scroll = wheel;
    if (auto* s = dynamic_cast<ScrollHandler*>(FindReceiver<ScrollHandler>(hit))) s->OnScroll(e);
    e.scroll = {};
  }
  if (pressed) {
    if (pressing) Release(hit, e);  // released and pressed again between two frames
    Press(hit, e);
    if (released && !now.held) Release(hit, e);  // a tap within one frame
  } else {
    if (now.held) Hold(e);
    if (released) Release(hit, e);
  }
  // A pointer fed by a test or a tool is a real one.
  bool pointerUsed = now.used;
  if (source_ || injected_)
    pointerUsed = pointerUsed || pressed || released || now.position != before.position;
  if (ui) focus_.Update(*ui, Input::System(), pointerUsed);
  PressShortcuts();
}

bool EventSystem::KeyUsed(Key key) const {
  return focus_.KeyUsed(key) ||
         std::find(shortcutKeys_.begin(), shortcutKeys_.end(), key) != shortcutKeys_.end();
}

void EventSystem::PressShortcuts() {
  InputSystem* input = Input::System();
  auto* ui = Engine::Get().GetSystem<UISystem>();
  shortcutKeys_.clear();
  if (!input || !ui || input->keysDown().empty()) return;
  for (Key key : input->keysDown()) {
    if (focus_.KeyUsed(key)) continue;
    // Candidates top first; the draw list is rebuilt by each raycast below,
    // so they are copied out of it first.
    std::vector<std::pair<Handle<Button>, Vec2>> candidates;
    const auto& items = ui->BuildDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Button* b = it->graphic->gameObject().GetComponent<Button>();
      if (b && b->isActiveAndEnabled() && b->HasShortcut(key))
        candidates.emplace_back(
            b, Vec2{it->rect.x + it->rect.width / 2, it->rect.y + it->rect.height / 2});
    }
    for (auto& [handle, centre] : candidates) {
      Button* b = handle.Get();
      if (!b || !b->IsInteractable()) continue;
      Graphic* top = ui->Raycast(centre);
      if (!top || FindReceiver<PointerClickHandler>(&top->gameObject()) != b) continue;
      shortcutKeys_.push_back(key);
      b->Click();
      break;
    }
  }
}

void EventSystem::Press(GameObject* hit, PointerEventData& e) {
  pressPosition_ = e.position;
  pressOverUI_ = overUI_;
  e.pressPosition = pressPosition_;
  down_ = FindReceiver<PointerDownHandler>(hit);
  up_ = FindReceiver<PointerUpHandler>(hit);
  click_ = FindReceiver<PointerClickHandler>(hit);
  Component* drag = FindReceiver<DragHandler>(hit);
  if (!drag) drag = FindReceiver<BeginDragHandler>(hit);
  drag_ = drag;
  eligibleForClick_ = click_.Get() != nullptr;
  dragging_ = false;
  if (auto* d = Live<PointerDownHandler>(down_)) d->OnPointerDown(e);
}

void EventSystem::Hold(const PointerEventData& e) {
  if (!dragging_ && drag_ && (e.position - pressPosition_).Length() >= dragThreshold) {
    dragging_ = true;
    if (click_ && click_.Get() != drag_.Get()) {
      // Another receiver took the gesture: the press is over for the clicked one.
      eligibleForClick_ = false;
      if (auto* u = Live<PointerUpHandler>(up_)) u->OnPointerUp(e);
      up_ = nullptr;
    }
    if (auto* b = Live<BeginDragHandler>(drag_)) b->OnBeginDrag(e);
    if (auto* d = Live<DragHandler>(drag_)) d->OnDrag(e);
  } else if (dragging_ && e.delta != Vec2{}) {
    if (auto* d = Live<DragHandler>(drag_)) d->OnDrag(e);
  }
}

void EventSystem::Release(GameObject* hit, const PointerEventData& e) {
  if (auto* u = Live<PointerUpHandler>(up_)) u->OnPointerUp(e);
  if (eligibleForClick_ && click_ && FindReceiver<PointerClickHandler>(hit) == click_.Get())
    if (auto* c = Live<PointerClickHandler>(click_)) c->OnPointerClick(e);
  if (dragging_)
    if (auto* d = Live<EndDragHandler>(drag_)) d->OnEndDrag(e);
  down_ = up_ = click_ = drag_ = nullptr;
  dragging_ = false;
  eligibleForClick_ = false;
}

}  // namespace hf::ui
