// The engine's log: three levels (message, warning, error), plain text, to
// stderr through spdlog, to a log file once one is opened (every line, with
// its time), and to in-process subscribers (the in-game console, tests).
// The terminal shows the lines from SetTerminalLevel up (all by default). Use the HF_LOG_* macros
// so subscribers get the caller's file and line. Thread-safe: workers may log; subscribers are
// called on the thread that logged, under a lock, and must not log themselves.
#pragma once

#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class LogLevel { Message = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string text;
  const char* file;  ///< source file of the caller (static storage)
  int line;
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Write(LogLevel level, std::string text, const char* file, int line);
  /// Adds a subscriber; returns an id for Unsubscribe.
  static uint64_t Subscribe(Listener listener);
  static void Unsubscribe(uint64_t id);
  /// Stops or restarts the copy to stderr (tests that expect errors keep the output short).
  static void SetStderrEnabled(bool enabled);
  /// The lowest level that reaches stderr; the log file and subscribers get every line.
  static void SetTerminalLevel(LogLevel lowest);
  /// From now on every line also goes to `path`, which is started afresh; false (with a
  /// warning) when it cannot be written.
  static bool OpenFile(const std::string& path);
};

/// Collects log entries for as long as it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// Number of entries at `level` whose text contains `needle`.
  int Count(LogLevel level, std::string_view needle = {}) const;

 private:
  uint64_t id_;
  std::vector<LogEntry> entries_;
};

}  // namespace hf

#define HF_LOG_AT(level, ...) ::hf::Log::Write(level, fmt::format(__VA_ARGS__), __FILE__, __LINE__)
#define HF_LOG_MESSAGE(...) HF_LOG_AT(::hf::LogLevel::Message, __VA_ARGS__)
#define HF_LOG_WARNING(...) HF_LOG_AT(::hf::LogLevel::Warning, __VA_ARGS__)
#define HF_LOG_ERROR(...) HF_LOG_AT(::hf::LogLevel::Error, __VA_ARGS__)
