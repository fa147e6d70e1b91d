// Counts calls of the global operator new in the bench binary. The
// replacement lives in AllocationCounter.cpp, once for every benchmark file
// (two replacements would not link).
#pragma once

#include <atomic>
#include <cstdint>

namespace hf::bench {

/// Number of global operator new calls so far.
std::atomic<uint64_t>& AllocationCounter();
/// Number of allocations through Bullet's own allocator so far (hooked with
/// btAlignedAllocSetCustom before any world exists).
std::atomic<uint64_t>& BulletAllocationCounter();
/// Both counters together: a steady frame should add nothing to either.
inline uint64_t AllAllocations() {
  return AllocationCounter().load() + BulletAllocationCounter().load();
}
/// While on (and HF_BENCH_TRACE_ALLOCS is set in the environment), every
/// counted operator new prints its call stack to stderr: finds what a steady
/// frame still allocates.
void TraceAllocations(bool on);

}  // namespace hf::bench
