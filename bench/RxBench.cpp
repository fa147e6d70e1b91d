// Message broker throughput: one publish to 10 receivers, plain and through
// an operator chain. Allocations are counted (AllocationCounter.h); a
// publish in the steady state must make none (the benchmark fails if one
// does).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "engine/rx/MessageBroker.h"

namespace {
std::atomic<uint64_t>& g_allocations = hf::bench::AllocationCounter();
}  // namespace

namespace hf {
namespace {

struct BenchEvent {
  int value = 0;
};

template <class Subscribe>
void RunPublish(benchmark::State& state, Subscribe subscribe) {
  MessageBroker broker;
  std::vector<Disposable> subs;
  int64_t sum = 0;
  const uint64_t setup = g_allocations.load();
  for (int i = 0; i < 10; ++i) subs.push_back(subscribe(broker, sum));
  if (g_allocations.load() == setup) {  // subscribing allocates: the counter must have seen it
    state.SkipWithError("the allocation counter is not counting");
    return;
  }
  broker.Publish(BenchEvent{1});  // warm-up
  const uint64_t before = g_allocations.load();
  int n = 0;
  for (auto _ : state) {
    broker.Publish(BenchEvent{++n});
    benchmark::DoNotOptimize(sum);
  }
  const uint64_t allocations = g_allocations.load() - before;
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("a publish allocated");
}

void BM_PublishToTenReceivers(benchmark::State& state) {
  RunPublish(state, [](MessageBroker& broker, int64_t& sum) {
    return broker.Receive<BenchEvent>().Subscribe([&sum](const BenchEvent& e) { sum += e.value; });
  });
}
BENCHMARK(BM_PublishToTenReceivers);

void BM_PublishToTenFilteredReceivers(benchmark::State& state) {
  RunPublish(state, [](MessageBroker& broker, int64_t& sum) {
    return broker.Receive<BenchEvent>()
        .Where([](const BenchEvent& e) { return e.value % 2 == 0; })
        .Select([](const BenchEvent& e) { return e.value * 2; })
        .Subscribe([&sum](const int& v) { sum += v; });
  });
}
BENCHMARK(BM_PublishToTenFilteredReceivers);

}  // namespace
}  // namespace hf
