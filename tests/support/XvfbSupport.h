// Helpers for tests that need a display: run a command under xvfb-run when
// there is no DISPLAY, and find the build's binaries.
#pragma once

#include <string>

namespace hf::test {

bool HaveDisplay();
bool HaveXvfb();
/// Runs `command` through the shell, under xvfb-run when there is no display;
/// returns the exit status and fills `output` with stdout and stderr.
int RunWithDisplay(const std::string& command, std::string& output);
/// This test binary's path.
std::string SelfPath();
/// The build folder (from HF_TEST_BINARY_DIR, else the parent of this binary's folder).
std::string BuildDir();

}  // namespace hf::test
