/*
 * Sends each log line to the terminal, the log file and the subscribers, in that order. Everything
 * hangs on one shared LogState, whose mutex Write holds until it returns, so lines from several
 * threads do not interleave and a settings change cannot fall in the middle of a line. LogCapture
 * is a subscriber that stores what it receives.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace hf {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<uint64_t, Log::Listener>> listeners;
  uint64_t nextId = 1;
  bool stderrEnabled = true;
  LogLevel terminalLevel = LogLevel::Message;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::logger> file;

  LogState() {
    logger = spdlog::stderr_color_mt("hoopfling");
    logger->set_pattern("%^[%l]%$ %v");
    logger->set_level(spdlog::level::info);
  }
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: workers may log during exit
  return *state;
}

}  // namespace

namespace {

void WriteTo(spdlog::logger& logger, LogLevel level, const std::string& text) {
  switch (level) {
    case LogLevel::Message:
      // The text goes in as an argument, so braces inside it are not read as format fields.
      logger.info("{}", text);
      break;
    case LogLevel::Warning:
      logger.warn("{}", text);
      break;
    case LogLevel::Error:
      logger.error("{}", text);
      break;
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string text, const char* file, int line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // With terminalLevel at Warning (1), a Message (0) is skipped here but still goes on to the file
  // and the listeners.
  if (s.stderrEnabled && level >= s.terminalLevel) WriteTo(*s.logger, level, text);
  if (s.file) WriteTo(*s.file, level, text);
  if (s.listeners.empty()) return;
  // text is moved away here, so both loggers must have had it before.
  LogEntry entry{level, std::move(text), file, line};
  // The mutex is still held, so a listener must not subscribe or unsubscribe either: that would
  // lock it again.
  for (auto& [id, listener] : s.listeners) listener(entry);
}

uint64_t Log::Subscribe(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  uint64_t id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::Unsubscribe(uint64_t id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Taking the lock waits out a Write in progress on another thread, so once this returns the
  // listener is not called again. An unknown id removes nothing.
  std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

void Log::SetTerminalLevel(LogLevel lowest) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.terminalLevel = lowest;
}

bool Log::OpenFile(const std::string& path) {
  std::shared_ptr<spdlog::logger> file;
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, /*truncate=*/true);
    file = std::make_shared<spdlog::logger>("hoopfling-file", std::move(sink));
  } catch (const spdlog::spdlog_ex& e) {
    // Logged before this function takes the mutex, since Write takes it too.
    HF_LOG_WARNING("The log file {} cannot be written ({}); the log goes to the terminal only",
                   path, e.what());
    return false;
  }
  file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  file->set_level(spdlog::level::info);
  file->flush_on(spdlog::level::info);  // a crash loses no line
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file = std::move(file);
  return true;
}

LogCapture::LogCapture() {
  // The listener captures this, so the destructor has to unsubscribe before entries_ goes away.
  id_ = Log::Subscribe([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
  Log::Unsubscribe(id_);
}

int LogCapture::Count(LogLevel level, std::string_view needle) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && (needle.empty() || e.text.find(needle) != std::string::npos);
  }));
}

}  // namespace hf
