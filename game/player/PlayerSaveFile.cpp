#include "game/player/PlayerSaveFile.h"

#include <signal.h>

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

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ThreadPool.h"
#include "engine/storage/AtomicFile.h"

namespace hf {

struct PlayerSaveFile::Shared {
  std::mutex mutex;
  std::condition_variable idle;
  bool running = false;             // a worker is writing
  std::string lastGood;             // the content of the file on disk as last read or written
  PlayerSaveFile* owner = nullptr;  // main thread only; cleared when the owner goes
};

namespace {

// The worker's part of a write: replace the file, then keep the previous good
// content as the backup. Runs on a worker or, for Flush, on the main thread;
// never two at a time.
bool WriteWithBackup(std::mutex& mutex, std::string& lastGood, const std::filesystem::path& path,
                     const std::filesystem::path& backup, const std::string& text) {
  std::string previous;
  {
    std::lock_guard lock(mutex);
    previous = lastGood;
  }
  // The save first: a failure is then one log line, and the backup is only
  // touched once the new file is safely in place.
  if (!WriteFileAtomically(path, text)) return false;
  {
    std::lock_guard lock(mutex);
    lastGood = text;
  }
  if (!previous.empty() && previous != text) WriteFileAtomically(backup, previous);
  return true;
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
    : path_(std::move(path)), snapshot_(std::move(snapshot)), shared_(std::make_shared<Shared>()) {
  shared_->owner = this;
}

PlayerSaveFile::~PlayerSaveFile() {
  shared_->owner = nullptr;  // a completion still queued for the main thread finds no one
}

std::filesystem::path PlayerSaveFile::BackupPath() const {
  std::filesystem::path backup = path_;
  backup += ".bak";
  return backup;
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
  shared_->lastGood = std::move(content);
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
  StartWrite(snapshot_());
}

void PlayerSaveFile::StartWrite(std::string text) {
  busy_ = true;
  const uint64_t ticket = ++ticket_;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->running = true;
  }
  ThreadPool::Shared().Submit(
      [shared = shared_, path = path_, backup = BackupPath(), text = std::move(text), ticket] {
        WriteWithBackup(shared->mutex, shared->lastGood, path, backup, text);
        {
          std::lock_guard lock(shared->mutex);
          shared->running = false;
        }
        shared->idle.notify_all();
        MainThreadDispatcher::Main().Post([weak = std::weak_ptr<Shared>(shared), ticket] {
          if (auto s = weak.lock(); s && s->owner) s->owner->OnWriteDone(ticket);
        });
      });
}

void PlayerSaveFile::OnWriteDone(uint64_t ticket) {
  if (!busy_ || ticket != ticket_) return;  // Flush already took care of this write
  busy_ = false;
  ++completedWrites_;
  if (!followUp_) return;
  followUp_ = false;
  // Requests that changed nothing since the write that just ended need no second write.
  std::string text = snapshot_();
  bool written;
  {
    std::lock_guard lock(shared_->mutex);
    written = text == shared_->lastGood;
  }
  if (!written) StartWrite(std::move(text));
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
  std::string text = snapshot_();
  bool owed = followUp_;
  if (!owed && includeUnrequested) {
    std::lock_guard lock(shared_->mutex);
    owed = text != shared_->lastGood;
  }
  followUp_ = false;
  if (!owed) return;
  WriteWithBackup(shared_->mutex, shared_->lastGood, path_, BackupPath(), text);
  ++completedWrites_;
}

}  // namespace hf
