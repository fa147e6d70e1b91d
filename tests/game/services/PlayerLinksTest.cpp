// The service links on the real player record: a purchase grants into the
// record, and a transaction delivered again after a restart grants nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveUtility.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/services/PlayerServiceLinks.h"
#include "game/services/Purchaser.h"
#include "tests/game/services/ServicesFixture.h"

namespace hf {
namespace {

class PlayerLinksTest : public test::ServicesTest {
 protected:
  PlayerLinksTest() { Begin(); }

  void Begin() {
    PlayerServiceLinks::Connect();
    Player& player = ServiceLocator::Locate<Player>();
    player.SetTutorialSeen(0);
    player.SetTutorialSeen(1);
  }
  Purchaser* Ready() {
    Purchaser* p = Purchaser::Instance();
    EXPECT_TRUE(runner().RunUntil([&] { return p->InitializationDone().Value(); }, 100));
    return p;
  }
  SandboxStoreClient& Store() { return *services().Sandbox<SandboxStoreClient>(); }
};

TEST_F(PlayerLinksTest, PurchaseGrantsIntoTheRecordOnceAcrossARestart) {
  test::QuietLog log;
  Player& player = ServiceLocator::Locate<Player>();
  int startCoins = player.Coins().Value();
  Purchaser* p = Ready();
  Store().loseCompletions = true;  // the app dies before the store hears "complete"
  p->BuyConsumable(Purchaser::coins450);
  Store().ConfirmDialog();
  runner().RunFrames(2);
  EXPECT_EQ(player.Coins().Value(), startCoins + 450);

  Restart();
  Begin();
  Player& again = ServiceLocator::Locate<Player>();
  EXPECT_EQ(again.Coins().Value(), startCoins + 450) << "the grant was saved";
  Ready();
  runner().RunFrames(2);
  EXPECT_EQ(again.Coins().Value(), startCoins + 450) << "the replay granted nothing";
  EXPECT_TRUE(Store().OpenTransactions().empty());
}

// A granted list a player edited into something else: one error line, the
// file is kept aside, and the next grant starts a fresh list beside it.
TEST_F(PlayerLinksTest, ADamagedGrantedListIsKeptAsideAndGrantsGoOn) {
  ASSERT_TRUE(WriteFileAtomically(SaveUtility::GetPath(PlayerServiceLinks::kGrantedFile),
                                  R"({"ids":[1,2]})"));
  test::QuietLog log;
  ServiceLinks& links = ServiceLinks::Get();
  EXPECT_FALSE(links.isTransactionGranted("sandbox-1"));
  EXPECT_EQ(log.Errors(), 1);
  links.recordGrantedTransaction("sandbox-1");
  EXPECT_TRUE(links.isTransactionGranted("sandbox-1"));
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(Dir()))
    aside += e.path().filename().string().starts_with(
        std::string(PlayerServiceLinks::kGrantedFile) + ".corrupt-");
  EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace hf
