// Shared set-up for the sandbox backend tests: a data folder of the test's
// own, an engine on the virtual clock and its platform services.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/services/PlatformServices.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

class SandboxTest : public DataFolderTest {
 protected:
  SandboxTest() { Start(); }

  /// A new run of the program on the same data folder.
  void Restart() {
    runner_.reset();
    engine_.reset();
    Start();
  }

  PlatformServices& services() { return PlatformServices::Get(); }
  Runner& runner() { return *runner_; }

 private:
  void Start() {
    engine_.emplace();
    runner_.emplace(*engine_, 0.1);
  }
  std::optional<Engine> engine_;
  std::optional<Runner> runner_;
};

}  // namespace hf::test
