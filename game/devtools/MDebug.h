// MDebug: the in-game log console. One per run, on a persistent object named
// "MDebug" that exists before the first scene loads (game::InitializeGame asks
// for it). It collects the game's own Log/LogFormat calls and, through a log
// subscription, every warning and error of the engine's log, as entries in
// one list (oldest first; the console shows them newest first).
//
// Collecting is always on. Drawing happens only in a development run
// (EnableDevelopment, `hoopfling --dev`) with a DebugGui attached to the
// window: first the question whether to show the console, which holds the
// time scale at 0 until it is answered; after "YES", the list with its
// buttons, folded to a ">" button on request. Without entries nothing but
// the question is drawn. The "Inspector" button opens, below the buttons,
// the loaded scenes' objects (name, active flag, components) and the
// sections other tools add with AddInspector (the place for the tutorial's
// task captions).
//
// Error pause: while on, an error or warning sets the time scale to 0 and
// keeps it there (other code setting it meanwhile is overruled every frame)
// until ContinuePlaying, which restores the time scale that was in force
// before the first of the errors.
//
// Entries: a message and its origin (for the game's calls "File: Method(at
// path:line)", for engine lines the source position that logged them), an
// error flag, an expanded flag and, in the collapsed view, the number of
// identical entries (same message and origin). The list keeps the newest
// kMaxEntries entries.
//
// Threads: the engine's log may call from workers; such entries wait in a
// queue that the main thread takes in at the start of its next Update. The
// game's calls and everything else are main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace hf {

template <class T>
class TypeBuilder;

class MDebug : public Singleton<MDebug> {
 public:
  struct LogMessage {
    bool showPosition = false;
    std::string logMessage;
    std::string stackMessage;
    bool isError = false;
    int32_t count = 1;
  };

  /// A message text and the place in the source that passed it.
  struct Message {
    std::string text;
    std::source_location where;
    Message(const char* t, std::source_location w = std::source_location::current())
        : text(t), where(w) {}
    Message(std::string t, std::source_location w = std::source_location::current())
        : text(std::move(t)), where(w) {}
    Message(std::string_view t, std::source_location w = std::source_location::current())
        : text(t), where(w) {}
  };

  static constexpr size_t kMaxEntries = 2000;
  static constexpr const char* kLogFileName = "Log.txt";
  static constexpr const char* kObjectName = "MDebug";

  // --- the console's state (what the buttons change) ---
  bool isHidden = false;
  bool isCollapse = false;
  bool isErrorPause = false;
  bool hasError = false;
  std::string output, stack;  ///< the last engine error and its origin
  float originalTimeScale = 1.0f;
  bool isShown = false;
  bool showQuestion = true;
  bool showInspector = false;  ///< the inspector below the buttons is open

  /// The console, made (on a persistent object) when there is none.
  static MDebug& Get();
  static MDebug* Instance() { return &Get(); }
  /// Every entry, oldest first.
  static const std::vector<LogMessage>& Logs() { return logs_; }
  /// What the console lists, newest first: every entry, or with collapse on
  /// one per group of identical entries with its count.
  std::vector<const LogMessage*> VisibleEntries() const;

  /// A plain entry with the caller's origin; the text also goes to the engine's log.
  static void Log(Message message);
  /// {0}, {1} ... replaced by the arguments' texts; optionally wrapped in
  /// colour and size mark-up.
  template <class... Args>
  static void LogFormat(Message message, const Args&... args) {
    LogMarked(nullptr, 0, std::move(message), {fmt::format("{}", args)...});
  }
  template <class... Args>
  static void LogFormat(Color color, Message message, const Args&... args) {
    LogMarked(&color, 0, std::move(message), {fmt::format("{}", args)...});
  }
  template <class... Args>
  static void LogFormat(int fontSize, Message message, const Args&... args) {
    LogMarked(nullptr, fontSize, std::move(message), {fmt::format("{}", args)...});
  }
  template <class... Args>
  static void LogFormat(Color color, int fontSize, Message message, const Args&... args) {
    LogMarked(&color, fontSize, std::move(message), {fmt::format("{}", args)...});
  }
  /// An error entry (both texts shown in red); with error pause on, stops the game.
  static void LogError(const std::string& message, const std::string& stack);

  /// "<color=#RRGGBB>text</color>", each channel clamped to 0..1 and scaled by 255.
  static std::string ColorMarkup(Color color, std::string_view text);
  /// "{0}: {1}(at {2}:{3})": file name without extension, function, path, line.
  static std::string OriginText(const std::source_location& where);

  // --- the buttons ---
  void AnswerQuestion(bool show);
  void Fold() { isHidden = true; }
  void Unfold() { isHidden = false; }
  void Clear();
  void ToggleCollapse() { isCollapse = !isCollapse; }
  void ToggleErrorPause() { isErrorPause = !isErrorPause; }
  /// Only while paused by an error: restores the time scale from before it.
  void ContinuePlaying();
  /// Expands or folds the entry and every entry identical to it.
  void ToggleEntry(const LogMessage& entry);
  /// Writes the entries, newest first (message, origin, empty line), to
  /// Log.txt in the data folder, after logging that file's path. False (and
  /// an error entry) when the file cannot be written.
  bool SaveToFile();
  static std::filesystem::path LogFilePath();

  // --- development runs ---
  /// Draws the console (when a DebugGui is attached) and adds the cheats.
  static void EnableDevelopment();
  static bool IsDevelopment() { return development_; }
  /// Whether the console wants to draw this frame.
  bool WantsToDraw() const;

  /// A section of the console's inspector: a title and a function that makes
  /// ImGui calls. Returns an id for RemoveInspector.
  static uint64_t AddInspector(std::string title, std::function<void()> draw);
  static void RemoveInspector(uint64_t id);

  /// Test-only: forgets every entry and the development switch.
  static void ResetForTests();

  void Update() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<MDebug>& t);

 protected:
  void SingletonAwake() override;

 private:
  struct Inspector {
    uint64_t id;
    std::string title;
    std::function<void()> draw;
  };

  static void LogMarked(const Color* color, int fontSize, Message message,
                        const std::vector<std::string>& args);
  static void Append(LogMessage entry);
  static void OnEngineLog(int level, const std::string& text, const char* file, int line);
  void TakeQueued();
  void AddDevelopmentParts();
  void Hold();
  void DrawGui();
  void DrawQuestion();
  void DrawConsole();
  void DrawEntry(const LogMessage& entry, size_t index);
  static void DrawSceneObjects();

  static inline std::vector<LogMessage> logs_;
  // Groups of identical entries, the most recently seen last.
  static inline std::vector<LogMessage> collapseLogs_;
  static inline bool development_ = false;
  static inline std::vector<Inspector> inspectors_;
  static inline uint64_t nextInspectorId_ = 1;

  // Engine lines from other threads, taken in by the main thread.
  static inline std::mutex queueMutex_;
  static inline std::vector<LogMessage> queued_;
  static inline std::atomic<std::thread::id> mainThread_;

  uint64_t logSubscription_ = 0;
  uint64_t panel_ = 0;
  bool developmentPartsAdded_ = false;
};

}  // namespace hf
