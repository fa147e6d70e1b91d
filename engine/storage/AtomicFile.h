// Whole-file reads and crash-safe whole-file writes.
//
// WriteFileAtomically replaces the file so that, whatever moment the process
// or the machine dies at, the file holds either its old content or the new
// one, never a mix or nothing: the text goes to a temporary file in the same
// folder, is flushed and fsynced, renamed over the target, and the folder is
// fsynced so the rename itself survives a power cut. The folder must exist.
//
// Both functions are thread-safe (two writers of the same file never share a
// temporary file; the last rename wins). A failure is logged once, here, and
// its text is also handed back through `error` for callers that report it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hf {

/// Replaces the content of `path` with `text`. False on failure, in which case
/// the old file is untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

/// The whole content of `path`, or none. A missing file is not a failure: it
/// returns none without a log line and leaves `error` empty; a file that
/// exists but cannot be read logs one error and fills `error`.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::string* error = nullptr);

}  // namespace hf
