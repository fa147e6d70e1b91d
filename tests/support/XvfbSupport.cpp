#include "tests/support/XvfbSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace hf::test {

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

int RunWithDisplay(const std::string& command, std::string& output) {
  // Mesa's GL driver (unloaded before exit) and D-Bus (through SDL) leave
  // allocations that LeakSanitizer cannot attribute, so GL child processes run
  // without leak checks; every headless test keeps them.
  std::string env = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
  std::string full =
      env + (HaveDisplay() ? "" : "xvfb-run -a -s '-screen 0 1280x720x24' ") + command;
  full += " 2>&1";
  // Two xvfb-run -a started at the same moment can pick the same display
  // number; the loser fails to start its server, so try again.
  for (int attempt = 0;; ++attempt) {
    output.clear();
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) output.append(buf.data(), n);
    int status = pclose(pipe);
    int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    bool serverFailed = output.find("Xvfb failed to start") != std::string::npos ||
                        output.find("Server is already active") != std::string::npos;
    if (!serverFailed || attempt == 3) return rc;
  }
}

std::string SelfPath() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string BuildDir() {
  if (const char* d = std::getenv("HF_TEST_BINARY_DIR"); d && *d) return d;
  return std::filesystem::path(SelfPath()).parent_path().parent_path().string();
}

}  // namespace hf::test
