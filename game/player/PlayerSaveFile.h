// PlayerSaveFile: keeps the player's save file safe on disk. It knows nothing
// of the record's members; it moves text.
//
// Writing:
// - RequestWrite() takes the text from the snapshot function on the calling
//   (main) thread, so the text always comes from one consistent state, and
//   hands it to a worker of ThreadPool::Shared(). At most one write runs at a
//   time. The text goes into buffers the file keeps (with room for twice
//   the record), and the worker's write allocates nothing once they have
//   room, so a save in the middle of play does not touch the heap. A request
//   made while one runs is remembered: when the running write ends (its
//   completion runs on the main thread, at the start of a later frame), one
//   follow-up write takes a fresh snapshot, so the newest state
//   reaches the disk however many requests arrived meanwhile (a follow-up
//   whose text equals what was just written is skipped).
// - Each write replaces the file atomically (WriteFileAtomically): a crash at
//   any moment leaves the old or the new file, never a torn one. After a write
//   that changed the content, the previous good content is kept beside it as
//   "<name>.bak" (also written atomically).
// - A failed write (disk full, no permission) is logged once by the atomic
//   writer; the busy mark is cleared and the next request tries again.
// - Flush() (main thread) waits for a running write, then writes at once, on
//   the calling thread, what is still owed: a remembered follow-up, or (when
//   asked) a content that differs from the last one written. For quitting and
//   focus loss.
//
// Reading (Load):
// - Temporary files stranded by a run that died mid-write are removed first.
// - No file: none, no log line (a first start), unless a backup exists, which
//   is then used (the main file was lost, the backup still holds progress).
// - A file that exists but cannot be read, is not JSON, is not an object, or
//   that `accept` refuses, is never overwritten: it is renamed aside as
//   "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC; a counter is added on a clash), one
//   error line says so, and the backup is tried the same way. If nothing
//   usable remains, the result is none (a first start). When the file cannot
//   even be moved aside, writing stays off for the run, so the data is kept.
//
// Main-thread only, except the worker's own part. Destroying the object while
// a write runs waits for that write to end; its completion, still queued for
// the main thread, then finds the file gone and does nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace hf {

class PlayerSaveFile {
 public:
  /// Writes the record's current text over its argument (a buffer kept between saves).
  using Snapshot = std::function<void(std::string&)>;
  /// Takes the parsed text; false when the record cannot use it (bad member types).
  using Accept = std::function<bool(const nlohmann::ordered_json&)>;

  PlayerSaveFile(std::filesystem::path path, Snapshot snapshot);
  ~PlayerSaveFile();
  PlayerSaveFile(const PlayerSaveFile&) = delete;
  PlayerSaveFile& operator=(const PlayerSaveFile&) = delete;

  /// Reads the file (see above), handing the JSON to `accept`; true when a
  /// file or its backup was accepted, false for a first start.
  bool Load(const Accept& accept);

  void RequestWrite();
  /// Writes what is still owed now (see above). `includeUnrequested`: also
  /// write when the snapshot differs from the last text written.
  void Flush(bool includeUnrequested);

  /// A write is running or its completion has not yet run on the main thread.
  bool IsBusy() const { return busy_; }
  /// A request arrived while busy and waits for the running write to end.
  bool HasFollowUp() const { return followUp_; }
  /// Writes finished (successfully or not) since construction; for tests and tools.
  int CompletedWrites() const { return completedWrites_; }
  /// The file could not be moved aside: nothing is written for the rest of the run.
  bool IsWriteBlocked() const { return writeBlocked_; }

  const std::filesystem::path& Path() const { return path_; }
  const std::filesystem::path& BackupPath() const;

 private:
  struct Shared;  // state shared with the worker
  enum class Read { Missing, Accepted, Refused };
  Read ReadOne(const std::filesystem::path& file, const Accept& accept, std::string& why);
  /// Renames a refused file aside; its new name, or none when that failed.
  std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
  /// Hands `next_` to a worker.
  void StartWrite();
  void RemoveStrandedTemporaries();
  void OnWriteDone(uint64_t ticket);
  /// Takes a snapshot into `next_`; true when it differs from the last good content.
  bool SnapshotDiffers();

  std::filesystem::path path_;
  std::filesystem::path backupPath_;
  Snapshot snapshot_;
  std::unique_ptr<Shared> shared_;
  std::string next_;     // the snapshot for the next write
  uint64_t fileId_ = 0;  // finds this file again from a completion (see LiveFiles())
  uint64_t ticket_ =
      0;  // the running write's number, so a completion that Flush already handled is ignored
  bool busy_ = false;
  bool followUp_ = false;
  bool writeBlocked_ = false;
  int completedWrites_ = 0;
};

}  // namespace hf
