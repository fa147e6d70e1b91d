// The files of the data folder that the game writes and a player may edit,
// other than the save file: the input's first line names the file, the rest
// is its content. Each reader survives any content without a sanitizer
// report: it reads what fits and logs the rest (and keeps a damaged file
// aside where the next write would replace it).
//   settings      the settings store (an SQLite file)
//   store         the store sandbox's receipts and open purchases
//   achievements  the achievements sandbox's unlocks
//   analytics     the analytics sandbox's event lines
//   granted       the purchases already granted to the player
#include <string>
#include <vector>

#include "engine/services/SandboxAchievementsClient.h"
#include "engine/services/SandboxAnalyticsClient.h"
#include "engine/services/SandboxClock.h"
#include "engine/services/SandboxStoreClient.h"
#include "engine/storage/SaveUtility.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/PlayerServiceLinks.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  hf::fuzz::ScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hf;
  auto [kind, text] = fuzz::SplitSelector(fuzz::AsText(data, size));
  fuzz::ClearScratchFolder();
  const auto& dir = fuzz::ScratchFolder();
  if (kind == "settings") {
    fuzz::WriteText(dir / "settings.db", text);
    SettingsStore store(dir / "settings.db");
    store.GetString("LastSpin");
    store.SetInt("Shot", 1);
  } else if (kind == "store") {
    fuzz::WriteText(dir / SandboxStoreClient::kStateFile, text);
    SandboxClock clock;
    SandboxStoreClient store(clock);
    store.OpenTransactions();
  } else if (kind == "achievements") {
    fuzz::WriteText(dir / SandboxAchievementsClient::kUnlockFile, text);
    SandboxClock clock;
    SandboxAchievementsClient achievements(clock);
    achievements.Rows();
  } else if (kind == "analytics") {
    fuzz::WriteText(dir / SandboxAnalyticsClient::kEventFile, text);
    SandboxAnalyticsClient::ReadEvents();
  } else if (kind == "granted") {
    fuzz::WriteText(dir / PlayerServiceLinks::kGrantedFile, text);
    SaveUtility::Load<std::vector<std::string>>(PlayerServiceLinks::kGrantedFile);
  }
  return 0;
}
