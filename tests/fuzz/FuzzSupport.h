// Shared set-up for the fuzz targets. Each target is one file defining
// LLVMFuzzerTestOneInput (and, when it needs one, LLVMFuzzerInitialize); the
// same file builds two ways: with clang's libFuzzer for scripts/fuzz, and
// with ReplayMain.cpp in the ordinary sanitizer build, where ctest replays
// the seed corpus and every crasher through it.
//
// A target never touches the player's real data: ScratchFolder() is a fresh
// temporary folder made the data folder for the process, and ScratchAssets()
// one that is searched before the shipped assets, for inputs that play a
// configuration file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hf::fuzz {

/// The process's scratch data folder (made and set as HOOPFLING_DATA_DIR on first use).
const std::filesystem::path& ScratchFolder();
/// A folder searched before the assets (added on first use); files under it
/// play "config/<Type>.json", "locale/en.json" and the like.
const std::filesystem::path& ScratchAssets();
/// Removes everything in the scratch data folder.
void ClearScratchFolder();
/// Writes `text` to `path`, creating its folder.
void WriteText(const std::filesystem::path& path, std::string_view text);
/// Keeps the log off stderr: a fuzzer's inputs are wrong by design.
void QuietLog();

/// The input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Splits "first line\nrest" (the selector convention of targets that read
/// several kinds of file): the first line names the kind.
inline std::pair<std::string_view, std::string_view> SplitSelector(std::string_view text) {
  size_t nl = text.find('\n');
  if (nl == std::string_view::npos) return {text, {}};
  return {text.substr(0, nl), text.substr(nl + 1)};
}

}  // namespace hf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
