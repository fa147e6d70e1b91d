// Shared set-up for the UI tests: an engine with a forced screen size, a
// scripted pointer, and helpers that build canvases and widgets in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace hf::ui::test {

class UiTest : public ::testing::Test {
 protected:
  Engine engine;
  Runner runner{engine};
  UISystem& ui = engine.GetOrCreateSystem<UISystem>();
  EventSystem& events = engine.GetOrCreateSystem<EventSystem>();
  PointerState pointer;

  UiTest() {
    ui.SetScreenSize(Vec2{1920, 1080});
    events.SetPointerSource([this] { return pointer; });
  }

  Canvas* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::Create(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // A fixed-size box centred on `center`, in canvas units from the parent's lower-left corner.
  GameObject* MakeBox(const std::string& name, Transform& parent, Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    auto& rt = RectTransform::Of(*go);
    rt.SetFixed({0, 0}, center, size);
    rt.pivot = {0.5f, 0.5f};
    return go;
  }
  Button* MakeButton(const std::string& name, Transform& parent, Vec2 center, Vec2 size) {
    GameObject* go = MakeBox(name, parent, center, size);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }

  // One frame with the pointer at `p` (pixels), held or not.
  void Frame(Vec2 p, bool held) {
    pointer = {p, held};
    runner.Step();
  }
  void Tap(Vec2 p) {
    Frame(p, true);
    Frame(p, false);
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  void DragGesture(Vec2 from, Vec2 to, int steps = 4) {
    Frame(from, true);
    for (int i = 1; i <= steps; ++i) Frame(from + (to - from) * (float(i) / float(steps)), true);
    Frame(to, false);
  }
};

}  // namespace hf::ui::test
