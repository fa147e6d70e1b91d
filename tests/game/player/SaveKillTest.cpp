// Killing the game in the middle of its saves: a helper process (this test
// binary, started again with HF_SAVE_BURST_FD set) raises the coins in a
// burst, saving all the time, and reports every value it knows to be on disk;
// it is SIGKILLed at a random moment, many times over. After every kill the
// file must parse and hold at least the last value reported.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

[[noreturn]] void RunBurst(int reportFd) {
  static Engine run;  // never ends: the helper is killed
  Player& player = ServiceLocator::Locate<Player>();
  int32_t coins = player.Coins().Value();
  for (;;) {
    // Saves on the worker, with follow-ups, while the main thread goes on...
    for (int i = 0; i < 16; ++i) {
      player.Coins() = ++coins;
      MainThreadDispatcher::Main().Pump();
    }
    // ...and a flush, after which `coins` is known to be in the file.
    player.FlushPendingSave();
    if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(3);
  }
}

// Runs before main() in the helper process, so it never shows up as a test.
const bool kIsBurstHelper = [] {
  if (const char* fd = std::getenv("HF_SAVE_BURST_FD")) RunBurst(std::atoi(fd));
  return false;
}();

TEST(SaveUnderKill, TheFileAlwaysParsesAndHoldsTheLastCompletedSave) {
  TempFolder folder;
  const std::filesystem::path save = folder.Path() / "PlayerSave";
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> pauseMicros(0, 20000);
  int32_t lastReported = -1;

  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = Spawn("/proc/self/exe", {},
                      {"HF_SAVE_BURST_FD=" + std::to_string(fds[1]),
                       "HOOPFLING_DATA_DIR=" + folder.Path().string()});
    ASSERT_GE(pid, 0);
    close(fds[1]);
    int32_t value = 0;
    // Wait for the first report, so every round kills a process that is saving.
    ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
        << "the helper died before its first save";
    EXPECT_GT(value, lastReported) << "the helper started from the file the last one left";
    lastReported = value;
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
      lastReported = std::max(lastReported, value);
    close(fds[0]);

    auto text = ReadText(save);
    ASSERT_TRUE(text) << "the save file is gone";
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << "torn file: " << *text;
    ASSERT_EQ(json.size(), 11u) << *text;
    EXPECT_GE(json["coins"]["value"].get<int32_t>(), lastReported) << *text;
  }
}

}  // namespace
}  // namespace hf::test
