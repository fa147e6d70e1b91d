/*
 * Backs global operator new and Bullet's allocator with malloc and counts their calls in two
 * separate counters. Each counted call also passes through TraceHere, which prints the call stack
 * while tracing is on. Frees are not counted, so the difference of two readings is the number of
 * allocations between them.
 */
#include "AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace hf::bench {

std::atomic<uint64_t>& AllocationCounter() {
  static std::atomic<uint64_t> count{0};
  return count;
}

std::atomic<uint64_t>& BulletAllocationCounter() {
  static std::atomic<uint64_t> count{0};
  return count;
}

namespace {
// Set while this thread prints a stack, so an allocation made by the tracing itself is counted but
// cannot recurse into TraceHere.
thread_local bool t_tracing = false;
bool g_trace = false;

void TraceHere(const char* what) {
  if (!g_trace || t_tracing) return;
  t_tracing = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  (void)!write(2, what, __builtin_strlen(what));
  // Writes straight to the descriptor; backtrace_symbols would call malloc for its result.
  backtrace_symbols_fd(frames, n, 2);
  t_tracing = false;
}

void* BulletAlloc(size_t n) {
  BulletAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  TraceHere("--- bullet alloc\n");
  return std::malloc(n);
}
void BulletFree(void* p) {
  std::free(p);
}
// Before any world exists; Bullet's default allocator is malloc/free too.
const bool g_hooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
}  // namespace

void TraceAllocations(bool on) {
  // Read once, on the first call; later changes to the environment have no effect.
  static const bool enabled = std::getenv("HF_BENCH_TRACE_ALLOCS") != nullptr;
  if (on && enabled) {
    void* warm[1];
    backtrace(warm, 1);  // loads what backtrace needs before tracing starts
  }
  g_trace = on && enabled;
}

}  // namespace hf::bench

// Memory comes from malloc, so free() is the match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  hf::bench::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
  hf::bench::TraceHere("--- new\n");
  // malloc(0) may return null, which would pass for a failure, so size 0 asks for 1 byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Counted once, in the operator it forwards to.
  return ::operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
