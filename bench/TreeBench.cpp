// Behaviour trees: one tick of a tree shaped like a tutorial that waits for
// one of four widgets to show (a repeat over a selector of four branches,
// each asking its blackboard variable). A waiting tutorial ticks every
// frame, so a tick must allocate nothing (the benchmark fails if one does).
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "AllocationCounter.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hf {
namespace {

void BM_WaitingTreeTick(benchmark::State& state) {
  Engine engine;
  GameObject* host = GameObject::Create("Host");
  auto* board = host->AddComponent<bt::Blackboard>();
  std::string branches, declared;
  for (int i = 0; i < 4; ++i) {
    GameObject* widget = GameObject::Create("Widget " + std::to_string(i));
    widget->SetActive(false);
    bt::Variable v;
    v.name = "Widget" + std::to_string(i);
    v.type = bt::VarType::Object;
    v.objectValue = widget;
    board->Add(v);
    branches += std::string(i ? "," : "") +
                R"({"type":"Sequence","children":[{"type":"ObjectIsActive",)" +
                R"("target":{"var":")" + v.name + R"("}},{"type":"Wait","seconds":1}]})";
    declared += std::string(i ? "," : "") + "\"" + v.name + "\":\"object\"";
  }
  auto tree = bt::BehaviourTree::FromJson(
      Json::parse(
          R"({"variables":{)" + declared +
          R"(},"root":{"type":"Repeat","until":"success","child":{"type":"Selector","children":[)" +
          branches + "]}}}"),
      "bench");
  if (!tree) {
    state.SkipWithError("the tree did not load");
    return;
  }
  tree->SetBlackboard(board);
  tree->Tick();  // warm-up
  std::atomic<uint64_t>& allocations = bench::AllocationCounter();
  const uint64_t before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(tree->Tick());
  const uint64_t made = allocations.load() - before;
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  if (made != 0) state.SkipWithError("a tick allocated");
}
BENCHMARK(BM_WaitingTreeTick);

}  // namespace
}  // namespace hf
