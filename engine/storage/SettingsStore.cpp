/*
 * Keeps a map in memory as the source for reads and writes changes through to SQLite with three
 * statements prepared at opening. The constructor tries a normal open, then a read-only one if the
 * file or folder is write-protected, and otherwise moves a damaged file aside and starts again;
 * when nothing opens, `db_` stays null and the map works alone. Public calls lock `mutex_` before
 * touching the map, the statements or the set of unsaved keys, and the private helpers rely on
 * that lock. The process-wide instance has a mutex of its own.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>

namespace hf {
namespace {

// Failures that say nothing about the file's health: moving the file aside
// for these would throw away a good store (another copy of the game holding
// the lock, a full disk).
bool IsTransient(int code) {
  // Extended result codes carry the primary code in their low byte, so masking lets one case cover
  // a whole family: 517 (a busy variant) & 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// Gives 16 characters without colons, so the text can be part of a file name. gmtime_r fills the
// local `tm`, where gmtime would share a static one between threads.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// Starts out null and is filled by Get or Reopen. Hold ProcessStoreMutex while using the returned
// reference, since both may replace the pointer.
std::unique_ptr<SettingsStore>& ProcessStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

std::mutex& ProcessStoreMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  std::string failure;
  int code = SQLITE_OK;
  if (OpenDatabase(failure, code, /*readOnly=*/false)) {
    // SQLite falls back to read-only access when a file opened for reading and writing is
    // write-protected, so a successful open does not prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      readOnly_ = true;
      HF_LOG_ERROR(
          "The settings store {} is read-only; its settings are read, changes last "
          "only until the game quits",
          file_.string());
    }
    return;
  }
  CloseDatabase();
  // LoadValues may have stored some rows before it failed; without this they would mix with what
  // the next attempt loads.
  values_.clear();

  std::error_code ec;
  // A file or folder the game may not write to says nothing about the
  // store's health: read it as it is, and never move it aside.
  if (std::filesystem::exists(file_, ec) && !CanWrite()) {
    std::string readFailure;
    readOnly_ = true;
    // Success is the condition here: the message is logged and the constructor ends with the
    // database still open for reading. The lines below run only when this second open fails too.
    HF_FAIL_IF(OpenDatabase(readFailure, code, /*readOnly=*/true),
               "The settings store {} is read-only ({}); its settings are read, changes "
               "last only until the game quits",
               file_.string(), failure);
    CloseDatabase();
    values_.clear();
    HF_LOG_ERROR(
        "The settings store {} is read-only and cannot be read ({}); settings last only "
        "until the game quits",
        file_.string(), readFailure);
    return;
  }
  // Stops before the file is moved when the failure may pass, or when there is no file to move
  // because it could not even be created.
  HF_FAIL_IF(IsTransient(code) || !std::filesystem::exists(file_, ec),
             "Cannot open the settings store {} ({}); settings last only until the game quits",
             file_.string(), failure);
  // The connection was closed above, so SQLite no longer has the file open while it is renamed.
  std::filesystem::path aside = MoveAside();
  std::string freshFailure;
  // The && matters: if the move failed, the damaged file is still in place and opening again would
  // only find it once more. `freshFailure` then stays empty and the last message names the move
  // instead.
  HF_FAIL_IF(!aside.empty() && OpenDatabase(freshFailure, code, /*readOnly=*/false),
             "The settings store {} was unusable ({}); moved it to {} and started a fresh one",
             file_.string(), failure, aside.string());
  CloseDatabase();
  values_.clear();
  HF_LOG_ERROR(
      "The settings store {} was unusable ({}) and no fresh one could replace it ({}); settings "
      "last only until the game quits",
      file_.string(), failure, aside.empty() ? "it could not be moved aside" : freshFailure);
}

SettingsStore::~SettingsStore() {
  CloseDatabase();
}

SettingsStore& SettingsStore::Get() {
  std::lock_guard lock(ProcessStoreMutex());
  auto& store = ProcessStore();
  if (!store) store = std::make_unique<SettingsStore>(DataDirectory::PathOf("settings.db"));
  return *store;
}

SettingsStore& SettingsStore::Reopen() {
  std::lock_guard lock(ProcessStoreMutex());
  auto& store = ProcessStore();
  store.reset();  // close first: the new store must see only what reached the file
  store = std::make_unique<SettingsStore>(DataDirectory::PathOf("settings.db"));
  return *store;
}

// The folder counts as well as the file, because SQLite creates its log and shared-memory files
// beside the database. A bare file name has an empty parent path, which stands for the current
// folder.
bool SettingsStore::CanWrite() const {
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  return ::access(file_.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

// Opens, checks integrity, creates the table, prepares the statements and loads the map, stopping
// at the first failure. A failed call can leave `db_` and some statements set, so the caller must
// run CloseDatabase before trying again.
bool SettingsStore::OpenDatabase(std::string& failure, int& code, bool readOnly) {
  auto fail = [&](int rc) {
    code = rc;
    // The message belongs to the connection, so it is copied before anyone closes it. Without a
    // connection only the general text for the code is available.
    failure = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
  };
  int rc;
  if (readOnly) {
    // Immutable: no lock and no shared-memory file, which a folder the game
    // cannot write to could not hold. The path is escaped for the URI.
    std::string uri = "file:";
    // An unescaped ? would start the query part and # the fragment, cutting the path short:
    // "a#b%.db" becomes "a%23b%25.db".
    for (char c : file_.string()) {
      if (c == '%' || c == '?' || c == '#')
        uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
      else
        uri += c;
    }
    uri += "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to two seconds for another connection's lock before giving SQLITE_BUSY, which
  // IsTransient then treats as no damage.
  sqlite3_busy_timeout(db_, 2000);

  // SQLite opens lazily: a file that is not a database only fails here.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    // The text belongs to the statement and dies with sqlite3_finalize, so it is copied first.
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    // The report can run to many lines; the first few are enough to keep in one log line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict.size() > 160) verdict = verdict.substr(0, 160) + "...";
    // The step itself succeeded, so `rc` holds no error. This code is not transient, which sends
    // the constructor on to move the file aside.
    code = SQLITE_CORRUPT;
    failure = "integrity check: " + verdict;
    return false;
  }

  // Leaves before anything is written. The three write statements stay null, which is why writers
  // must test `readOnly_` before binding.
  if (readOnly) return LoadValues(failure, code);

  // WAL with full syncing: each commit costs one fsync of the log and is
  // durable once the call returns.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  // The value column has no declared type, so SQLite keeps each value's own
  // type (integer, real or text) and a float that happens to be whole stays a float.
  const struct {
    const char* sql;
    sqlite3_stmt** statement;
  } statements[] = {
      {"INSERT INTO settings (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
       &upsert_},
      {"DELETE FROM settings WHERE key = ?1", &delete_},
      {"DELETE FROM settings", &deleteAll_},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  return LoadValues(failure, code);
}

// Adds rows to `values_` without clearing it first; the constructor empties the map after a failed
// open.
bool SettingsStore::LoadValues(std::string& failure, int& code) {
  auto fail = [&](int rc) {
    code = rc;
    failure = sqlite3_errmsg(db_);
    return false;
  };
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(select, 0);
    // The length comes from SQLite and not from a terminator, so text with a zero byte inside is
    // kept whole.
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        // SQLite integers have 64 bits: 3000000000 would not survive the cast, so the key is left
        // out of the map and reads as absent.
        if (v >= INT_MIN && v <= INT_MAX)
          values_[key] = static_cast<int>(v);
        else
          HF_LOG_WARNING("Setting \"{}\" holds {}, too large for an int; ignored", key, v);
        break;
      }
      case SQLITE_FLOAT:
        values_[key] = static_cast<float>(sqlite3_column_double(select, 1));
        break;
      case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(select, 1);
        values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                   static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        break;
      }
      default:
        HF_LOG_WARNING("Setting \"{}\" holds neither a number nor text; ignored", key);
        break;
    }
  }
  sqlite3_finalize(select);
  // The loop ends on anything but a row. Only SQLITE_DONE means the table was read to its end; a
  // read error midway must not pass for a short table.
  if (rc != SQLITE_DONE) return fail(rc);
  return true;
}

// Finalizes the statements before closing, since an unfinalized one would keep the connection
// alive. Nulling the pointers makes a second call harmless, and finalizing a null statement does
// nothing.
void SettingsStore::CloseDatabase() {
  for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Needs the database closed. The main file goes first; if that rename fails, nothing else is
// touched.
std::filesystem::path SettingsStore::MoveAside() {
  std::string stem = file_.string() + ".corrupt-" + UtcStamp();
  std::filesystem::path aside = stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
  std::filesystem::rename(file_, aside, ec);
  if (ec) return {};
  // The write-ahead log and journal belong to the damaged file; the shared
  // memory index is rebuilt from them, so it can simply go.
  for (const char* suffix : {"-wal", "-journal"}) {
    // The suffix goes after the new name, so the moved database and its log still belong together.
    // A log left behind would sit beside the fresh database under the name SQLite expects for it.
    std::filesystem::path side = file_.string() + suffix;
    if (std::filesystem::exists(side, ec))
      std::filesystem::rename(side, aside.string() + suffix, ec);
  }
  std::filesystem::remove(file_.string() + "-shm", ec);
  return aside;
}

// Runs a statement whose parameters are already bound. It is reset and its bindings cleared even
// after a failure, so the next call starts clean; `rc` keeps the result of the step.
bool SettingsStore::Run(sqlite3_stmt* statement, std::string_view what) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  HF_LOG_ERROR("Cannot {} in the settings store {}: {}", what, file_.string(), sqlite3_errstr(rc));
  return false;
}

namespace {
// Same type and same value; floats compare by their bits, so -0 replaces 0.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  // An int 1 and a float 1 differ here, so a change of type alone is written. The check also makes
  // the std::get<float> below valid.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}
}  // namespace

void SettingsStore::Write(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // Being in the map is not enough: a key whose last write failed holds a value the file may lack.
  const bool onDisk = it != values_.end() && !unsaved_.contains(key);
  if (db_ && !readOnly_ && !(onDisk && SameValue(it->second, value))) {
    // A string_view need not end in a zero byte, so the size is passed. SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Binding as a double stores a real, so LoadValues sees SQLITE_FLOAT and restores a float,
      // even for 2.0.
      sqlite3_bind_double(upsert_, 2, *f);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (Run(upsert_, fmt::format("save \"{}\"", key))) {
      if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
    } else {
      // If saving 5 fails, memory holds 5 and the key is marked here, so setting 5 again goes to
      // the disk instead of being skipped as unchanged.
      unsaved_.emplace(key);
    }
  }
  // Memory follows the call even when the disk write failed, so the game
  // behaves consistently for the rest of the run.
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

// Returns a copy made under the lock, so the result stays valid when another thread changes or
// deletes the key.
template <class T>
T SettingsStore::GetAs(std::string_view key, T defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  return GetAs<int>(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  return GetAs<float>(key, defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return GetAs<std::string>(key, std::string(defaultValue));
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Write(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

std::optional<int> SettingsStore::FindInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return std::nullopt;
}

// True for a value of whichever type; rows that LoadValues ignored count as absent.
bool SettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (db_ && !readOnly_) {
    // Runs without looking in the map first, so it also reaches rows that LoadValues ignored.
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(delete_, fmt::format("delete \"{}\"", key));
  }
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
}

void SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (db_ && !readOnly_) Run(deleteAll_, "delete every setting");
  values_.clear();
  unsaved_.clear();
}

}  // namespace hf
