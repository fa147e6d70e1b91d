// `hoopfling replay FILE [--check]`: plays a recorded shot (a ShotRecording
// file, such as an entry of the best-shot file or a test's recording)
// headless and prints the same JSON line as `hoopfling sim`. With --check it
// exits 1 when the replayed shot differs from the outcome in the file (the
// recorded line goes to stderr beside it). A file of another version, or of
// a level that has changed since, is refused with a message (exit 1).
#pragma once

namespace hf {

class ReplayCommand {
 public:
  /// argv[0] is "replay". Returns 0 played (and the same, with --check),
  /// 1 refused or different, 2 bad options or an unreadable file.
  static int Run(int argc, char** argv);
};

}  // namespace hf
