// A store purchase survives the program being killed for real (SIGKILL)
// after the store confirmed the payment and before the game granted it: a
// helper process (this test binary, started again with HF_STORE_KILL_FD
// set) opens the shop, buys a coin pack, has the sandbox store's dialogue
// confirm it and reports; it is killed before its next frame, so the grant
// never ran. The next start grants the pack once, and only once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/player/PlayerFixture.h"
#include "tests/game/shop/ShopFixture.h"

namespace hf::test {
namespace {

[[noreturn]] void BuyThenWait(int reportFd) {
  Engine engine;
  Runner runner(engine);
  game::InitializeGame();
  game::StartGame();
  ServiceLocator::Locate<Player>().SetTutorialSeen(0);  // the store connects after both
  ServiceLocator::Locate<Player>().SetTutorialSeen(1);
  engine.scenes().LoadSceneAsync("ShopScreens");
  runner.Step();
  ServiceLocator::Locate<UIManager>().Open("UIShop", false);
  Purchaser* purchaser = Purchaser::Instance();
  if (!runner.RunUntil([&] { return purchaser->InitializationDone().Value(); }, 200)) _exit(4);
  purchaser->BuyConsumable(Purchaser::coins1000);
  SandboxStoreClient* store = PlatformServices::Get().Sandbox<SandboxStoreClient>();
  if (!store || !store->dialogOpen()) _exit(5);
  store->ConfirmDialog();  // paid for; the grant would come in the next frame
  char done = 1;
  if (write(reportFd, &done, 1) != 1) _exit(3);
  for (;;) pause();
}

// Runs before main() in the helper process, so it never shows up as a test.
const bool kIsStoreHelper = [] {
  if (const char* fd = std::getenv("HF_STORE_KILL_FD")) BuyThenWait(std::atoi(fd));
  return false;
}();

TEST_F(ShopTest, AKillBetweenTheStoresConfirmationAndTheGrantGrantsOnTheNextStart) {
  int32_t start = ThePlayer().Coins().Value();
  Die();  // the helper is the program now, on the same data folder

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = Spawn("/proc/self/exe", {}, {"HF_STORE_KILL_FD=" + std::to_string(fds[1])});
  ASSERT_GE(pid, 0);
  close(fds[1]);
  char done = 0;
  bool reported = read(fds[0], &done, 1) == 1;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  ASSERT_TRUE(reported) << "the helper died before paying (status " << status << ")";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  Start();
  EXPECT_EQ(ThePlayer().Coins().Value(), start) << "nothing was granted before the kill";
  OpenShopWithStore();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 1000) << "granted on the next start";
  EXPECT_TRUE(Shown("UIShop/Bundle Popups/Coins Received")) << "and shown";
  EXPECT_TRUE(Store().OpenTransactions().empty());

  Restart();
  OpenShopWithStore();
  Run().RunFrames(2);
  EXPECT_EQ(ThePlayer().Coins().Value(), start + 1000) << "and never again";
}

}  // namespace
}  // namespace hf::test
