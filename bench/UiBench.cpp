// Cost of the UI toolkit's per-frame work on a screen of a typical size: a
// scroll list of 100 rows, each a button with a label and an icon (300
// graphics), under one canvas.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace hf;
using ui::Button;
using ui::Canvas;
using ui::RectTransform;
using ui::ScrollRect;
using ui::Text;
using ui::UISystem;
using ui::VerticalLayoutGroup;

struct Screen {
  Engine engine;
  UISystem& ui = engine.GetOrCreateSystem<UISystem>();
  Screen() {
    ui.SetScreenSize(Vec2{1920, 1080});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("View");
    view->transform().SetParent(&canvas->transform(), false);
    RectTransform::Of(*view).SetStretch({100, 100}, {100, 100});
    view->AddComponent<ui::Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content");
    content->transform().SetParent(&view->transform(), false);
    auto& crt = RectTransform::Of(*content);
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 100 * 90};
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childForceExpandWidth = true;
    scroll->content = &crt;
    for (int i = 0; i < 100; ++i) {
      GameObject* row = GameObject::Create("Row");
      row->transform().SetParent(&content->transform(), false);
      RectTransform::Of(*row).sizeDelta = {100, 90};
      row->AddComponent<ui::Image>();
      row->AddComponent<Button>();
      GameObject* label = GameObject::Create("Label");
      label->transform().SetParent(&row->transform(), false);
      RectTransform::Of(*label).SetStretch({100, 0}, {0, 0});
      label->AddComponent<Text>()->text = "Row " + std::to_string(i);
      GameObject* icon = GameObject::Create("Icon");
      icon->transform().SetParent(&row->transform(), false);
      RectTransform::Of(*icon).SetFixed({0, 0.5f}, {10, 0}, {70, 70});
      icon->AddComponent<ui::Image>()->cornerRadius = 10;
    }
    ui.RebuildLayouts();
  }
};

void BM_UiLayout(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.ui.RebuildLayouts();
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Screen s;
  for (auto _ : state) benchmark::DoNotOptimize(s.ui.Raycast({960, 540}));
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiDraw(benchmark::State& state) {
  Screen s;
  Batch2D batch;
  for (auto _ : state) {
    batch.Begin({1920, 1080});
    s.ui.DrawInto(batch);
    benchmark::DoNotOptimize(batch.vertices().data());
  }
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

// A whole headless frame: pointer events, selectables' tints, layout.
void BM_UiFrame(benchmark::State& state) {
  Screen s;
  Runner runner(s.engine);
  for (auto _ : state) runner.Step();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the keyboard's focus ring showing on a row: each
// frame finds the rows Tab reaches and keeps the focus on one; the counter
// says what a steady frame allocates (nothing, once the lists have grown).
void BM_UiFrameWithFocusRing(benchmark::State& state) {
  Screen s;
  auto& input = s.engine.GetOrCreateSystem<InputSystem>();
  auto& events = s.engine.GetOrCreateSystem<ui::EventSystem>();
  Runner runner(s.engine);
  input.KeyDown(Key::Tab);
  runner.Step();
  input.KeyUp(Key::Tab);
  runner.Step();
  if (!events.focus().visibleFocus()) state.SkipWithError("no focus ring");
  const uint64_t before = bench::AllAllocations();
  for (auto _ : state) runner.Step();
  state.counters["allocs/frame"] = benchmark::Counter(double(bench::AllAllocations() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrameWithFocusRing)->Unit(benchmark::kMicrosecond);

}  // namespace
