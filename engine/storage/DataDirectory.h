// The folder that holds what the player owns: the save file and the settings
// store. It is $HOOPFLING_DATA_DIR when that is set (each test and tool run
// points it at a folder of its own), else $XDG_DATA_HOME/hoopfling, else
// ~/.local/share/hoopfling. The variables are read on every call, so a test
// that changes them is seen at once. The folder (and its parents) is created
// on first use; a failure to create it is logged once per folder and the path
// is returned anyway, so the write that follows fails with its own error.
// Thread-safe.
#pragma once

#include <filesystem>
#include <string_view>

namespace hf {

class DataDirectory {
 public:
  /// The data folder, created if missing.
  static std::filesystem::path Path();
  /// `name` inside the data folder (the folder is created, the file is not).
  static std::filesystem::path PathOf(std::string_view name);
};

}  // namespace hf
