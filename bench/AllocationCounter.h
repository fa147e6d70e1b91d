// Counts calls of the global operator new in the bench binary. The
// replacement lives in AllocationCounter.cpp, once for every benchmark file
// (two replacements would not link).
#pragma once

#include <atomic>
#include <cstdint>

namespace hf::bench {

/// Number of global operator new calls so far.
std::atomic<uint64_t>& AllocationCounter();

}  // namespace hf::bench
