// The player's settings: a few dozen keys, each holding an int, a float or a
// string, kept in SQLite (settings.db in the data folder).
//
// - Reads come from a map loaded when the store opens; they never touch disk.
// - Every Set/Delete is committed before it returns, with full syncing, so a
//   value written survives a crash or power cut right after the call. A Set
//   of the very value and type the file already holds (the same bits, for a
//   float) commits nothing: screens that store their sliders when they open
//   would otherwise pay a sync each time.
// - A key holds one type at a time; setting it with another type replaces it.
//   Reading it as another type (GetInt on a string key) gives the default.
// - A store file that SQLite cannot open, that is not a database or that
//   fails its integrity check is moved aside as
//   settings.db.corrupt-<UTC time>, one error line says so, and a fresh,
//   empty store takes its place. If even that fails the store still works
//   from memory for this run and logs each failed write.
// - A store the game may not write to (the file or the data folder is
//   read-only) is intact, not damaged: one error line says it is read-only,
//   its settings are read, and changes live in memory for this run only.
//
// Thread-safe; SettingsStore::Get() is the process's store. Reopen() exists
// for tests (a "restart"): it must not race with other users of the store,
// and references obtained from Get() before it are no longer valid.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hf {

class SettingsStore {
 public:
  /// Opens (creating if needed) the store at `file`, recovering from a damaged file.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The process's store at DataDirectory::PathOf("settings.db"), opened on first use.
  static SettingsStore& Get();
  /// Closes the process's store and opens it again from the current data
  /// folder, as a restart of the game would. Returns the new store.
  static SettingsStore& Reopen();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// The int stored under `key`; nullopt when the key is absent or holds
  /// another type (callers that validate tell the two apart with HasKey).
  std::optional<int> FindInt(std::string_view key) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// The database file this store uses.
  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  // Opens, checks and loads the file (`readOnly`: without writing anything,
  // not even a lock); on failure says why and with which SQLite code.
  bool OpenDatabase(std::string& failure, int& code, bool readOnly);
  bool LoadValues(std::string& failure, int& code);
  // The file and its folder may be written by this process.
  bool CanWrite() const;
  void CloseDatabase();
  // Renames the damaged file (and its log) aside; returns the new name, empty on failure.
  std::filesystem::path MoveAside();
  void Write(std::string_view key, Value value);
  bool Run(sqlite3_stmt* statement, std::string_view what);

  template <class T>
  T GetAs(std::string_view key, T defaultValue) const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  // Keys whose value in memory is not known to be in the file (its last
  // write failed): a Set of the same value tries the disk again.
  std::set<std::string, std::less<>> unsaved_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;  // writes change memory only
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace hf
