/*
 * Replays one recorded shot and reports it as a JSON line. Run reads and parses the file, makes
 * sure a data folder is set, hands the recording to ShotPlayback, and cleans up before it judges
 * the result. With --check the new outcome is then compared with the one stored in the recording.
 */
#include "app/ReplayCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/storage/AtomicFile.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/replay/ShotPlayback.h"

namespace hf {

namespace {
const char* kUsage =
    "usage: hoopfling replay FILE [--check]\n"
    "  FILE     a recorded shot (JSON)\n"
    "  --check  exit 1 when the replayed shot differs from the recorded one\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "hoopfling replay: %s\n%s", message.c_str(), kUsage);
  return 2;
}
}  // namespace

int ReplayCommand::Run(int argc, char** argv) {
  std::string file;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (!a.empty() && a[0] == '-') {
      return Fail("unknown option " + a);
    } else if (file.empty()) {
      file = a;
    } else {
      return Fail("one FILE only");
    }
  }
  if (file.empty()) return Fail("FILE is required");
  std::string error;
  auto text = ReadFile(file, &error);
  // ReadFile leaves error empty when the file is simply not there, so that case gets its own
  // message. Both cases exit with 2, while a file that was read but does not parse exits with 1.
  if (!text) return Fail(error.empty() ? "no file " + file : error);
  auto recording = ShotRecording::Parse(*text, error);
  if (!recording) {
    std::fprintf(stderr, "hoopfling replay: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  // A replayed shot is judged by the game's own rules, which touch the
  // player's record: play in a scratch data folder unless told where.
  std::filesystem::path scratch;
  // An empty variable counts as unset. It has to be set before ShotPlayback::Run, which plays the
  // shot under the game's rules.
  if (const char* dir = std::getenv("HOOPFLING_DATA_DIR"); !dir || !*dir) {
    scratch =
        std::filesystem::temp_directory_path() / ("hoopfling-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    setenv("HOOPFLING_DATA_DIR", scratch.c_str(), 1);
  }
  auto outcome = ShotPlayback::Run(*recording, error);
  if (!scratch.empty()) {
    // A save still pending must be finished first, or it could write into the folder while that is
    // being removed.
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  // Checked only after the cleanup, so that a refused shot does not leave its scratch folder
  // behind.
  if (!outcome) {
    std::fprintf(stderr, "hoopfling replay: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", ShotPlayback::SimJson(*outcome).c_str());
  std::fflush(stdout);
  if (!check) return 0;
  if (!recording->outcome) {
    std::fprintf(stderr, "hoopfling replay: the file holds no recorded outcome to check\n");
    return 1;
  }
  if (ShotPlayback::Same(*outcome, *recording->outcome)) return 0;
  std::fprintf(stderr, "hoopfling replay: differs from the recorded shot: %s\n",
               ShotPlayback::SimJson(*recording->outcome).c_str());
  return 1;
}

}  // namespace hf
