// The player's save file: whatever the file holds, the record loads (or
// starts afresh with the file kept aside) without a sanitizer report, and
// what it then writes reads back to the same record: the written text, loaded
// again and written again, is byte for byte the same.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "tests/fuzz/FuzzSupport.h"

namespace hf::fuzz {
namespace {

std::string ReadSave() {
  std::ifstream in(ScratchFolder() / Player::SAVE_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A new run of the game on the scratch folder: the record loads the file
/// and writes itself back, as it does at every start.
std::string StartAndSave() {
  Engine run;
  Player& player = ServiceLocator::Locate<Player>();
  player.FlushPendingSave();
  MainThreadDispatcher::Main().Pump();
  return player.ToJson();
}

}  // namespace
}  // namespace hf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  hf::MainThreadDispatcher::Main().Pump();  // this thread is the main thread
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hf::fuzz;
  ClearScratchFolder();
  WriteText(ScratchFolder() / hf::Player::SAVE_FILE, AsText(data, size));
  const std::string first = StartAndSave();
  ClearScratchFolder();
  WriteText(ScratchFolder() / hf::Player::SAVE_FILE, first);
  const std::string second = StartAndSave();
  if (second != first || ReadSave() != first) {
    std::fprintf(stderr, "save round trip differs:\n  %s\n  %s\n", first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
