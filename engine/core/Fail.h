// Failure checks for bad data and misuse the program survives: one error line
// with the caller's file and line (fmt syntax, as HF_LOG_ERROR) and a safe
// result, instead of a hand-written log-and-return block.
//
//   HF_FAIL_IF(condition, message...)            returns from a void function
//   HF_FAIL_IF_V(condition, value, message...)   returns value
//   HF_WARN_IF(condition, message...)            the same with a warning line,
//   HF_WARN_IF_V(condition, value, message...)   for input the game expects to
//                                                meet now and then (no debug stop)
//
// In Debug builds a failure also stops in an attached debugger (and only
// then, so tests that feed bad input run through). Assertions stay for what
// must never happen at all.
#pragma once

#include "engine/core/Log.h"

namespace hf::detail {

/// Debug builds: raises SIGTRAP when a debugger is attached. Release: nothing.
void BreakIfDebugged();

}  // namespace hf::detail

// Warnings do not stop in the debugger: the input they report is expected.
#define HF_WARN_IF(condition, ...) \
  do {                             \
    if (condition) [[unlikely]] {  \
      HF_LOG_WARNING(__VA_ARGS__); \
      return;                      \
    }                              \
  } while (0)

#define HF_WARN_IF_V(condition, value, ...) \
  do {                                      \
    if (condition) [[unlikely]] {           \
      HF_LOG_WARNING(__VA_ARGS__);          \
      return value;                         \
    }                                       \
  } while (0)

#define HF_FAIL_IF(condition, ...)     \
  do {                                 \
    if (condition) [[unlikely]] {      \
      HF_LOG_ERROR(__VA_ARGS__);       \
      ::hf::detail::BreakIfDebugged(); \
      return;                          \
    }                                  \
  } while (0)

#define HF_FAIL_IF_V(condition, value, ...) \
  do {                                      \
    if (condition) [[unlikely]] {           \
      HF_LOG_ERROR(__VA_ARGS__);            \
      ::hf::detail::BreakIfDebugged();      \
      return value;                         \
    }                                       \
  } while (0)
