#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace hf::bench {

std::atomic<uint64_t>& AllocationCounter() {
  static std::atomic<uint64_t> count{0};
  return count;
}

}  // namespace hf::bench

// Memory comes from malloc, so free() is the match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  hf::bench::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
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
