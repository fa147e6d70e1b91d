#include "game/player/PlayerSaveFile.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ThreadPool.h"
#include "engine/storage/AtomicFile.h"

namespace hf {

struct PlayerSaveFile::Shared {
  std::mutex mutex;
  std::condition_variable idle;
  bool running = false;  // a worker is writing
  std::string lastGood;  // the content of the file on disk as last read or written
  std::string writing;   // the text being written; the worker's alone while it runs
  std::string previous;  // the writer's copy of lastGood, for the backup

  // Room in every buffer for a record of `size` bytes and for it to grow to
  // twice that, so that the saves of a run do not grow them one by one.
  void KeepRoom(size_t size, std::string& next) {
    const size_t room = std::max<size_t>(kMinimumRoom, 2 * size);
    for (std::string* buffer : {&lastGood, &writing, &previous, &next}) buffer->reserve(room);
  }
  // A fresh player's record is a few hundred bytes; a full one a few kilobytes.
  static constexpr size_t kMinimumRoom = 8 * 1024;
};

namespace {

// The writing part of a save: replace the file, then keep the previous good
// content as the backup. Runs on a worker or, for Flush, on the main thread;
// never two at a time. Every buffer is kept, so once they have room a write
// allocates nothing.
bool WriteWithBackup(std::mutex& mutex, std::string& lastGood, std::string& previous,
                     const std::filesystem::path& path, const std::filesystem::path& backup,
                     const std::string& text) {
  {
    std::lock_guard lock(mutex);
    previous.assign(lastGood);
  }
  // The save first: a failure is then one log line, and the backup is only
  // touched once the new file is safely in place.
  if (!WriteFileAtomically(path, text)) return false;
  {
    std::lock_guard lock(mutex);
    lastGood.assign(text);
  }
  if (!previous.empty() && previous != text) WriteFileAtomically(backup, previous);
  return true;
}

// Files alive on the main thread, by number. A write's completion carries
// the number and the write's ticket only (so posting it allocates nothing)
// and finds its file here, or learns that the file is gone.
std::vector<std::pair<uint64_t, PlayerSaveFile*>>& LiveFiles() {
  static std::vector<std::pair<uint64_t, PlayerSaveFile*>> files;
  return files;
}

PlayerSaveFile* FindLive(uint64_t id) {
  for (const auto& [liveId, file] : LiveFiles())
    if (liveId == id) return file;
  return nullptr;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

}  // namespace

PlayerSaveFile::PlayerSaveFile(std::filesystem::path path, Snapshot snapshot)
    : path_(std::move(path)), snapshot_(std::move(snapshot)), shared_(std::make_unique<Shared>()) {
  backupPath_ = path_;
  backupPath_ += ".bak";
  shared_->KeepRoom(0, next_);
  static uint64_t lastId = 0;
  fileId_ = ++lastId;
  LiveFiles().emplace_back(fileId_, this);
}

PlayerSaveFile::~PlayerSaveFile() {
  auto& live = LiveFiles();
  live.erase(std::remove_if(live.begin(), live.end(),
                            [this](const auto& entry) { return entry.second == this; }),
             live.end());
  // The worker uses this object's paths and buffers until its write ends.
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [&] { return !shared_->running; });
}

const std::filesystem::path& PlayerSaveFile::BackupPath() const {
  return backupPath_;
}

PlayerSaveFile::Read PlayerSaveFile::ReadOne(const std::filesystem::path& file,
                                             const Accept& accept, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return Read::Missing;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf()) || in.bad()) {
    // An empty file also ends up here (nothing to copy): a save never writes one.
    why = "cannot be read or is empty";
    return Read::Refused;
  }
  std::string content = std::move(text).str();
  auto json = nlohmann::ordered_json::parse(content, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    why = "not valid JSON";
    return Read::Refused;
  }
  if (!json.is_object()) {
    why = "not a JSON object";
    return Read::Refused;
  }
  if (!accept(json)) {
    why = "members of the wrong type";
    return Read::Refused;
  }
  std::lock_guard lock(shared_->mutex);
  shared_->lastGood.assign(content);
  shared_->KeepRoom(content.size(), next_);
  return Read::Accepted;
}

std::optional<std::filesystem::path> PlayerSaveFile::MoveAside(const std::filesystem::path& file) {
  std::string base = file.filename().string() + ".corrupt-" + UtcStamp();
  std::filesystem::path target = file.parent_path() / base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n)
    target = file.parent_path() / (base + "-" + std::to_string(n));
  std::filesystem::rename(file, target, ec);
  if (ec) return std::nullopt;
  return target;
}

void PlayerSaveFile::RemoveStrandedTemporaries() {
  // The atomic writer's temporary files are ".<name>.tmp.<pid>.<n>", for the
  // save and for its backup alike. One whose process is gone was stranded by
  // a run that died mid-write and holds nothing the real file lacks; one of a
  // live process (a second copy of the game on the same folder) is left alone.
  const std::string prefixes[] = {"." + path_.filename().string() + ".tmp.",
                                  "." + BackupPath().filename().string() + ".tmp."};
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    for (const std::string& prefix : prefixes) {
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
        std::filesystem::remove(entry.path(), ec);
    }
  }
}

bool PlayerSaveFile::Load(const Accept& accept) {
  RemoveStrandedTemporaries();
  std::string why;
  Read main = ReadOne(path_, accept, why);
  if (main == Read::Accepted) return true;

  std::string message;
  if (main == Read::Refused) {
    auto moved = MoveAside(path_);
    if (moved) {
      message = fmt::format("Save file {} is unusable ({}); kept as {}", path_.string(), why,
                            moved->filename().string());
    } else {
      writeBlocked_ = true;
      message = fmt::format(
          "Save file {} is unusable ({}) and cannot be moved aside; saving is off for this run "
          "so that it is kept",
          path_.string(), why);
    }
  }

  std::string backupWhy;
  std::filesystem::path backup = BackupPath();
  Read fallback = ReadOne(backup, accept, backupWhy);
  if (fallback == Read::Accepted) {
    if (main == Read::Missing)
      HF_LOG_WARNING("Save file {} is missing; progress restored from {}", path_.string(),
                     backup.filename().string());
    else
      HF_LOG_ERROR("{}; progress restored from {}", message, backup.filename().string());
    return true;
  }
  if (fallback == Read::Refused) {
    auto moved = MoveAside(backup);
    std::string note =
        fmt::format("backup {} is unusable too ({}){}", backup.filename().string(), backupWhy,
                    moved ? "; kept as " + moved->filename().string() : "");
    message = message.empty() ? fmt::format("Save file {} is missing; {}", path_.string(), note)
                              : message + "; " + note;
  } else if (main == Read::Refused) {
    message += "; no backup";
  }
  if (!message.empty()) HF_LOG_ERROR("{}; starting as a first start", message);
  return false;
}

void PlayerSaveFile::RequestWrite() {
  if (writeBlocked_) return;
  if (busy_) {
    followUp_ = true;
    return;
  }
  snapshot_(next_);
  StartWrite();
}

bool PlayerSaveFile::SnapshotDiffers() {
  snapshot_(next_);
  std::lock_guard lock(shared_->mutex);
  return next_ != shared_->lastGood;
}

void PlayerSaveFile::StartWrite() {
  busy_ = true;
  const uint64_t ticket = ++ticket_;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->running = true;
    shared_->writing.swap(next_);
  }
  // The task and its completion hold two words each, which std::function
  // keeps without allocating. The file outlives the task: its destructor
  // waits for a running write.
  ThreadPool::Shared().Submit([this, ticket] {
    Shared& s = *shared_;
    WriteWithBackup(s.mutex, s.lastGood, s.previous, path_, backupPath_, s.writing);
    const uint64_t id = fileId_;
    {
      std::lock_guard lock(s.mutex);
      s.running = false;
      // Under the lock: once it is released the file may be destroyed.
      s.idle.notify_all();
    }
    MainThreadDispatcher::Main().Post([id, ticket] {
      if (PlayerSaveFile* file = FindLive(id)) file->OnWriteDone(ticket);
    });
  });
}

void PlayerSaveFile::OnWriteDone(uint64_t ticket) {
  if (!busy_ || ticket != ticket_) return;  // Flush already took care of this write
  busy_ = false;
  ++completedWrites_;
  if (!followUp_) return;
  followUp_ = false;
  // The follow-up's one snapshot; requests that changed nothing since the
  // write that just ended need no second write.
  if (SnapshotDiffers()) StartWrite();
}

void PlayerSaveFile::Flush(bool includeUnrequested) {
  if (writeBlocked_) return;
  if (busy_) {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return !shared_->running; });
    busy_ = false;
    ++ticket_;  // the queued completion of that write is now stale
    ++completedWrites_;
  }
  const bool differs = SnapshotDiffers();
  const bool owed = followUp_ || (includeUnrequested && differs);
  followUp_ = false;
  if (!owed) return;
  Shared& s = *shared_;
  s.writing.swap(next_);  // no write runs now
  WriteWithBackup(s.mutex, s.lastGood, s.previous, path_, backupPath_, s.writing);
  ++completedWrites_;
}

}  // namespace hf
