#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace hf::ui {

namespace {
constexpr size_t kRemembered = 8;

Vec2 Centre(Rect r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The scroll view that moves `go`, or null.
ScrollRect* ScrollAbove(GameObject& go) {
  for (Transform* t = go.transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled())
      return s;
  return nullptr;
}

bool IsUnder(GameObject& go, const GameObject& ancestor) {
  for (Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// The selectable a press on `go` reaches: the first one at or above it.
Selectable* SelectableAt(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<Selectable>(); s && s->isActiveAndEnabled())
      return s;
  return nullptr;
}

bool IsNavigationKey(Key k) {
  switch (k) {
    case Key::Tab:
    case Key::Return:
    case Key::Space:
    case Key::Escape:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      return true;
    default:
      return false;
  }
}
}  // namespace

KeyboardFocus::KeyboardFocus() {
  candidates_.reserve(64);
  order_.reserve(64);
  before_.reserve(kRemembered + 1);
  used_.reserve(8);
}

bool KeyboardFocus::KeyUsed(Key key) const {
  return std::find(used_.begin(), used_.end(), key) != used_.end();
}

bool KeyboardFocus::Contains(const Selectable* s) const {
  return std::find(order_.begin(), order_.end(), s) != order_.end();
}

void KeyboardFocus::SetFocus(Selectable* s) {
  focused_ = s;
  if (!s) return;
  if (ScrollRect* scroll = ScrollAbove(s->gameObject()))
    scroll->ScrollIntoView(RectTransform::Of(s->gameObject()));
}

// Whether a press could reach `s` (drawn by `item`), and its place in
// reading order.
bool KeyboardFocus::Reaches(const std::vector<UISystem::Item>& items, const UISystem::Item& item,
                            Selectable& s, Rect& place) {
  GameObject& go = s.gameObject();
  place = item.rect;
  if (ScrollRect* scroll = ScrollAbove(go)) {
    // Out of view is still reachable: scrolling brings it in.
    RectTransform* view = scroll->viewport.Get();
    place = (view ? *view : RectTransform::Of(scroll->gameObject())).screenRect();
    Graphic* hit = UISystem::RaycastIn(items, Centre(place));
    return hit && IsUnder(hit->gameObject(), scroll->gameObject());
  }
  Graphic* hit = UISystem::RaycastIn(items, Centre(item.rect));
  return hit && SelectableAt(hit->gameObject()) == &s;
}

bool KeyboardFocus::StillReachable(UISystem& ui, Selectable& s) {
  if (!s.isActiveAndEnabled() || !s.navigable || !s.IsInteractable()) return false;
  RectTransform::CacheScope cache;
  const auto& items = ui.BuildDrawList();
  for (const UISystem::Item& item : items) {
    if (&item.graphic->gameObject() != &s.gameObject()) continue;
    Rect place;
    return Reaches(items, item, s, place);
  }
  return false;
}

const std::vector<Selectable*>& KeyboardFocus::Reachable(UISystem& ui) {
  candidates_.clear();
  order_.clear();
  RectTransform::CacheScope cache;
  const auto& items = ui.BuildDrawList();
  for (const UISystem::Item& item : items) {
    GameObject& go = item.graphic->gameObject();
    Selectable* s = go.GetComponent<Selectable>();
    if (!s || !s->isActiveAndEnabled() || !s->navigable || !s->IsInteractable()) continue;
    if (std::any_of(candidates_.begin(), candidates_.end(),
                    [s](const Candidate& c) { return c.widget == s; }))
      continue;
    Rect place;
    bool reached = Reaches(items, item, *s, place);
    if (reached) candidates_.push_back({s, item.rect, place});
  }
  // Within one place (a scroll view): rows from the top, each from the left.
  auto within = [](const Candidate& a, const Candidate& b) {
    float ay = Centre(a.rect).y, by = Centre(b.rect).y;
    if (ay != by) return ay > by;
    return Centre(a.rect).x < Centre(b.rect).x;
  };
  // Reading order: by focusOrder, then rows of places from the top, each
  // from the left.
  std::sort(candidates_.begin(), candidates_.end(), [&](const Candidate& a, const Candidate& b) {
    if (a.widget->focusOrder != b.widget->focusOrder)
      return a.widget->focusOrder < b.widget->focusOrder;
    float ay = Centre(a.place).y, by = Centre(b.place).y;
    if (ay != by) return ay > by;
    float ax = Centre(a.place).x, bx = Centre(b.place).x;
    if (ax != bx) return ax < bx;
    return within(a, b);
  });
  for (size_t i = 0; i < candidates_.size();) {
    size_t j = i + 1;
    const Candidate& first = candidates_[i];
    for (; j < candidates_.size(); ++j) {
      const Candidate& c = candidates_[j];
      float tolerance = std::min(first.place.height, c.place.height) / 2;
      if (c.widget->focusOrder != first.widget->focusOrder ||
          std::abs(Centre(c.place).y - Centre(first.place).y) >= tolerance)
        break;
    }
    std::sort(candidates_.begin() + long(i), candidates_.begin() + long(j),
              [&](const Candidate& a, const Candidate& b) {
                float ax = Centre(a.place).x, bx = Centre(b.place).x;
                if (ax != bx) return ax < bx;
                return within(a, b);
              });
    i = j;
  }
  for (const Candidate& c : candidates_) order_.push_back(c.widget);
  return order_;
}

void KeyboardFocus::KeepValid() {
  Selectable* f = focused();
  if (f && Contains(f)) return;
  if (f) {
    // Covered or closed: it may come back when the pop-up over it closes.
    before_.push_back(focused_);
    if (before_.size() > kRemembered) before_.erase(before_.begin());
  }
  focused_ = nullptr;
  for (size_t i = before_.size(); i-- > 0;) {
    Selectable* b = before_[i].Get();
    if (b && Contains(b)) {
      before_.resize(i);
      SetFocus(b);
      return;
    }
  }
  for (Selectable* s : order_)
    if (s->mainAction) {
      SetFocus(s);
      return;
    }
}

void KeyboardFocus::Update(UISystem& ui, const InputSystem* input, bool pointerUsed) {
  used_.clear();
  if (pointerUsed) ringShown_ = false;
  if (!input) return;
  const bool wasShown = ringShown_;
  for (Key k : input->keysDown())
    if (IsNavigationKey(k)) ringShown_ = true;
  if (!ringShown_) return;
  // A steady frame (no key, the focus where it was) checks the focus alone.
  const bool keys =
      std::any_of(input->keysDown().begin(), input->keysDown().end(), IsNavigationKey);
  if (!keys && focused() && StillReachable(ui, *focused())) return;
  Reachable(ui);
  KeepValid();
  const bool shift = input->keyHeld(Key::LeftShift) || input->keyHeld(Key::RightShift);
  for (Key k : input->keysDown()) {
    Selectable* f = focused();
    switch (k) {
      case Key::Tab: {
        used_.push_back(k);
        // After pointer use, the first Tab shows where the focus already is.
        if (order_.empty() || (!wasShown && f)) break;
        auto it = std::find(order_.begin(), order_.end(), f);
        size_t n = order_.size();
        size_t next;
        if (it == order_.end())
          next = shift ? n - 1 : 0;
        else
          next = (size_t(it - order_.begin()) + (shift ? n - 1 : 1)) % n;
        SetFocus(order_[next]);
        break;
      }
      case Key::Return:
      case Key::Space:
        // The first key after pointer use only shows where the focus is:
        // nothing is pressed that the player could not see.
        if (!wasShown || !f || KeyUsed(Key::Return) || KeyUsed(Key::Space)) break;
        if (f->Submit()) {
          used_.push_back(k);
          return;  // the press may have changed every screen
        }
        break;
      case Key::Left:
      case Key::Right:
        if (f && wasShown && f->Step(k == Key::Right ? 1 : -1)) used_.push_back(k);
        break;
      default:
        break;
    }
  }
}

}  // namespace hf::ui
