// ScratchFolder: a data folder for one run of a headless tool, so that what a
// shot records never reaches the player's real save. It is
// "<system temporary folder>/hoopfling-<tool>-<pid>", removed when the object
// goes. A run that crashed cannot remove its own, so each new one first
// removes the folders of its tool whose process is gone (a folder of a tool
// still running is left alone).
#pragma once

#include <filesystem>
#include <string>

namespace hf::app {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tool);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace hf::app
