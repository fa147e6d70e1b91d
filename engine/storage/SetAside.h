// SetFileAside: keeps a damaged file of the data folder for the player (or a
// developer) instead of letting the next write replace it. The file is renamed
// in its own folder to "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC; "-2", "-3" ...
// added on a clash). Readers of files the game writes call it once they have
// logged what is wrong; shipped assets are never set aside. Thread-safe.
#pragma once

#include <filesystem>
#include <optional>

namespace hf {

/// Renames `file` aside; its new path, or none when the rename failed.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file);

}  // namespace hf
