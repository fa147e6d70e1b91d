#include "engine/core/Fail.h"

#include <csignal>
#include <fstream>
#include <string>

namespace hf::detail {

#ifndef NDEBUG
namespace {
// Linux names the tracing process in /proc/self/status; 0 means none.
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0)
      return line.find_first_not_of(" \t0", 10) != std::string::npos;
  return false;
}
}  // namespace

void BreakIfDebugged() {
  if (DebuggerAttached()) std::raise(SIGTRAP);
}
#else
void BreakIfDebugged() {}
#endif

}  // namespace hf::detail
