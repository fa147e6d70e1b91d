/*
 * Collects log lines for an in-game console drawn with Dear ImGui, and can stop the game when an
 * error arrives. Append() stores a line in logs_ as it came and in collapseLogs_ grouped with its
 * equals, and the two must change together. Lines that other threads write to the engine log wait
 * in a locked queue until Update() takes them in. Hold() sets the time scale to 0 each frame while
 * the development question or an error is open, so ending a stop means clearing its flag as well
 * as restoring the scale.
 */
#include "game/devtools/MDebug.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/render/DebugGui.h"
#include "engine/render/TextLayout.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "game/devtools/Cheat.h"
#include "game/devtools/CheatListener.h"

namespace hf {

HF_COMPONENT(MDebug);

void MDebug::Describe(TypeBuilder<MDebug>& t) {
  t.Field("isCollapse", &MDebug::isCollapse).Field("isErrorPause", &MDebug::isErrorPause);
}

namespace {

// The console that the engine's lines and the error pause talk to; set while
// the registered instance lives.
MDebug* current = nullptr;

/// A source path relative to the source tree, as it reads in the repository
/// (the compiler may have been given it absolute or from the build folder).
std::string_view RelativePath(std::string_view path) {
  constexpr std::string_view root = HF_SOURCE_DIR "/";
  if (path.substr(0, root.size()) == root) path.remove_prefix(root.size());
  while (path.substr(0, 3) == "../") path.remove_prefix(3);
  // The result is a view into `path` and lives no longer than that text. For example,
  // "../../game/A.cpp" has become "game/A.cpp" here.
  return path;
}

std::string Red(std::string_view text) {
  return fmt::format("<color=red>{}</color>", text);
}

// Text and origin together identify a line, so the same text logged from two places forms two
// groups.
bool Same(const MDebug::LogMessage& a, const MDebug::LogMessage& b) {
  return a.logMessage == b.logMessage && a.stackMessage == b.stackMessage;
}

/// What the mark-up of a text asks for: its first colour and size, and the
/// text without the tags the console understands.
struct Markup {
  bool hasColor = false;
  Color color;
  int size = 0;
};

// `plain` is cleared first, so `s` must not point into it. The first colour met is the outer one,
// so the red put on errors beats a colour inside the message. Unknown tags, and a '<' that no '>'
// follows, stay in the text.
Markup StripMarkup(std::string_view s, std::string& plain) {
  Markup m;
  plain.clear();
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.substr(0, 6) == "color=") {
          Color c;
          if (!m.hasColor && TextLayout::ParseColor(tag.substr(6), c)) {
            m.hasColor = true;
            m.color = c;
          }
        } else if (tag.substr(0, 5) == "size=") {
          if (m.size == 0) m.size = std::atoi(std::string(tag.substr(5)).c_str());
        } else {
          known = tag == "/color" || tag == "/size" || tag == "b" || tag == "/b";
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    plain.push_back(s[i]);
    ++i;
  }
  return m;
}

// Turns a size tag into a font scale in DrawEntry(): size 17 draws at scale 1, size 34 at scale 2.
constexpr float kFontPixels = 17.0f;

}  // namespace

// ------------------------------------------------------------- collecting

MDebug& MDebug::Get() {
  if (current) return *current;
  return Singleton<MDebug>::Get();
}

void MDebug::SingletonAwake() {
  if (gameObject().name() != kObjectName) gameObject().SetName(kObjectName);
  gameObject().DontDestroyOnLoad();
  // Set, like mainThread_, before the subscription, because OnEngineLog() reads both; with
  // mainThread_ unset, lines from this thread would go to the queue.
  current = this;
  mainThread_ = std::this_thread::get_id();
  isHidden = false;
  // Subscribed at once rather than at the first frame, so that lines logged
  // while the first scene loads are collected too.
  logSubscription_ = hf::Log::Subscribe([](const LogEntry& e) {
    // Log() and LogMarked() append their own line and then write it to the engine log at this
    // level, so taking it here too would show it twice.
    if (e.level == LogLevel::Message) return;
    OnEngineLog(int(e.level), e.text, e.file, e.line);
  });
  if (development_) AddDevelopmentParts();
  Hold();
}

// An id of 0 means there is nothing to remove. `current` is cleared only by the instance it points
// to, so one that was replaced cannot unregister the newer one.
void MDebug::OnDestroy() {
  if (logSubscription_) hf::Log::Unsubscribe(logSubscription_);
  logSubscription_ = 0;
  if (DebugGui* gui = DebugGui::Current(); gui && panel_) gui->RemovePanel(panel_);
  panel_ = 0;
  if (current == this) current = nullptr;
}

// Called under the engine log's lock: it must not log.
void MDebug::OnEngineLog(int, const std::string& text, const char* file, int line) {
  std::string origin = fmt::format("at {}:{}", RelativePath(file ? file : "?"), line);
  // The main thread stores the line at once. Other threads may only queue it, since the lists are
  // used without a lock; while the queue is full, their further lines are dropped.
  if (std::this_thread::get_id() == mainThread_) {
    if (current) {
      current->output = text;
      current->stack = origin;
    }
    LogError(text, origin);
    return;
  }
  std::lock_guard lock(queueMutex_);
  if (queued_.size() < kMaxEntries) queued_.push_back(LogMessage{false, text, origin, true, 1});
}

void MDebug::TakeQueued() {
  std::vector<LogMessage> taken;
  {
    std::lock_guard lock(queueMutex_);
    if (queued_.empty()) return;
    // Swapping keeps the lock short and lets LogError() run without it, so other threads can go on
    // queueing lines.
    taken.swap(queued_);
  }
  for (LogMessage& m : taken) {
    output = m.logMessage;
    stack = m.stackMessage;
    LogError(m.logMessage, m.stackMessage);
  }
}

// Keeps a group's count equal to the number of its copies in logs_. When logs_ is full, the oldest
// line leaves first and its group loses one: a group of 3 drops to 2, and a group of 1 is erased.
void MDebug::Append(LogMessage entry) {
  if (logs_.size() >= kMaxEntries) {
    const LogMessage& oldest = logs_.front();
    auto group = std::find_if(collapseLogs_.begin(), collapseLogs_.end(),
                              [&](const LogMessage& g) { return Same(g, oldest); });
    if (group != collapseLogs_.end() && --group->count <= 0) collapseLogs_.erase(group);
    // Comes after the group search, because `oldest` refers to the element erased here.
    logs_.erase(logs_.begin());
  }
  auto group = std::find_if(collapseLogs_.begin(), collapseLogs_.end(),
                            [&](const LogMessage& g) { return Same(g, entry); });
  if (group != collapseLogs_.end()) {
    group->count += 1;
    // A new copy takes over the group's expanded state. This must be read before the rotation,
    // after which `group` can point at another entry: A, B, C with B seen again becomes A, C, B.
    entry.showPosition = group->showPosition;
    std::rotate(group, group + 1, collapseLogs_.end());  // most recently seen goes last
  } else {
    collapseLogs_.push_back(entry);
  }
  logs_.push_back(std::move(entry));
}

std::string MDebug::OriginText(const std::source_location& where) {
  std::string_view path = RelativePath(where.file_name());
  std::string_view file = path.substr(path.find_last_of('/') + 1);
  file = file.substr(0, file.find('.'));
  // "void hf::Foo::Bar(int)" or "hf::Foo::Bar()::<lambda()>": the bare name.
  std::string_view function = where.function_name();
  function = function.substr(0, function.find('('));
  size_t cut = function.find_last_of(": ");
  if (cut != std::string_view::npos) function.remove_prefix(cut + 1);
  return fmt::format("{}: {}(at {}:{})", file, function, path, where.line());
}

// Alpha is dropped. Clamping keeps each channel within two hex digits, and the fraction is cut
// off: 0.5 gives 127, written 7F, and 1.5 gives FF.
std::string MDebug::ColorMarkup(Color color, std::string_view text) {
  auto byte = [](float c) { return int(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
  return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g),
                     byte(color.b), text);
}

void MDebug::Log(Message message) {
  // Has to come before the write below, which moves the text away.
  Append(LogMessage{false, message.text, OriginText(message.where), false, 1});
  hf::Log::Write(LogLevel::Message, std::move(message.text), message.where.file_name(),
                 int(message.where.line()));
}

// A null colour and a size of 0 each mean no tag. Arguments are filled in before the tags go round
// the text, and the engine log gets the text without these added tags.
void MDebug::LogMarked(const Color* color, int fontSize, Message message,
                       const std::vector<std::string>& args) {
  std::string text = Localization::FormatText(message.text, args);
  std::string marked;
  if (color && fontSize) {
    marked = ColorMarkup(*color, fmt::format("<size={}>{}</size>", fontSize, text));
  } else if (color) {
    marked = ColorMarkup(*color, text);
  } else if (fontSize) {
    marked = fmt::format("<size={}>{}</size>", fontSize, text);
  } else {
    marked = text;
  }
  Append(LogMessage{false, std::move(marked), OriginText(message.where), false, 1});
  hf::Log::Write(LogLevel::Message, std::move(text), message.where.file_name(),
                 int(message.where.line()));
}

// Stores the line even with no live instance; only the pause needs one. It does not write to the
// engine log itself, which matters because OnEngineLog() calls it while that log is locked.
void MDebug::LogError(const std::string& message, const std::string& stackText) {
  Append(LogMessage{false, Red(message), Red(stackText), true, 1});
  MDebug* self = current;
  if (!self || !self->isErrorPause || !Engine::TryGet()) return;
  // The question's hold is not the game's time scale: keep the one from before it.
  const bool questionHolds = development_ && self->showQuestion;
  // Saved at the first error only: a second one during the pause would read 0 here, and
  // ContinuePlaying() would then restore 0 and leave the game stopped.
  if (!self->hasError && !questionHolds) self->originalTimeScale = Time::TimeScale();
  self->hasError = true;
  Time::SetTimeScale(0);
}

// Gives the newest line first; for groups this works because Append() moves the latest one to the
// end. The pointers refer into the list itself and must not be kept past the next append or clear.
std::vector<const MDebug::LogMessage*> MDebug::VisibleEntries() const {
  const std::vector<LogMessage>& list = isCollapse ? collapseLogs_ : logs_;
  std::vector<const LogMessage*> out;
  out.reserve(list.size());
  for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(&*it);
  return out;
}

// ------------------------------------------------------------- the buttons

void MDebug::AnswerQuestion(bool show) {
  if (!showQuestion) return;
  isShown = show;
  showQuestion = false;
  // An open error keeps the game stopped until ContinuePlaying(). showQuestion has to be false by
  // now, or Hold() would stop the game again at the next Update() of a development run.
  if (Engine::TryGet()) Time::SetTimeScale(hasError ? 0.0f : originalTimeScale);
  Log(show ? "The log console is shown" : "The log console stays hidden");
}

void MDebug::Clear() {
  logs_.clear();
  // Cleared together with logs_, or the group counts would no longer match it.
  collapseLogs_.clear();
}

void MDebug::ContinuePlaying() {
  if (!hasError) return;
  hasError = false;
  if (Engine::TryGet()) Time::SetTimeScale(originalTimeScale);
}

void MDebug::ToggleEntry(const LogMessage& entry) {
  // `entry` may live in one of the lists changed below.
  const LogMessage key{false, entry.logMessage, entry.stackMessage, false, 1};
  // Worked out before the loops, since they may change `entry` itself. Copies in both lists are
  // set, so a line stays open when Collapse is switched.
  const bool expand = !entry.showPosition;
  for (LogMessage& m : logs_)
    if (Same(m, key)) m.showPosition = expand;
  for (LogMessage& m : collapseLogs_)
    if (Same(m, key)) m.showPosition = expand;
}

std::filesystem::path MDebug::LogFilePath() {
  return DataDirectory::PathOf(kLogFileName);
}

bool MDebug::SaveToFile() {
  const std::filesystem::path path = LogFilePath();
  // Logged before the text is gathered, so this line is in the file too, at the top, as the file
  // runs newest first. The full list is written whatever Collapse says, with its mark-up tags.
  Log(fmt::format("Saving the log to {}", path.string()));
  std::string text;
  for (auto it = logs_.rbegin(); it != logs_.rend(); ++it) {
    text += it->logMessage;
    text += '\n';
    text += it->stackMessage;
    text += "\n\n";
  }
  std::string error;
  HF_FAIL_IF_V(!WriteFileAtomically(path, text, &error), false,
               "The log could not be saved to {}: {}", path.string(), error);
  return true;
}

// ------------------------------------------------------------- development runs

void MDebug::EnableDevelopment() {
  // Set before Get(), so that an instance waking up there finds the flag and adds its parts in
  // SingletonAwake(). A live instance is past that point, so both steps are done for it here.
  development_ = true;
  if (current) {
    current->AddDevelopmentParts();
    current->Hold();
  } else {
    Get();
  }
}

void MDebug::AddDevelopmentParts() {
  // Both SingletonAwake() and EnableDevelopment() lead here, and the components must not be added
  // twice.
  if (developmentPartsAdded_) return;
  developmentPartsAdded_ = true;
  gameObject().AddComponent<CheatListener>()->uiCheatsScreenName = CheatListener::kCheatsScreen;
  gameObject().AddComponent<Cheat>();
}

/// The question, and a pause for an error, keep the game stopped even when
/// other code sets the time scale meanwhile.
void MDebug::Hold() {
  if (!Engine::TryGet()) return;
  if ((development_ && showQuestion) || hasError) Time::SetTimeScale(0);
}

bool MDebug::WantsToDraw() const {
  // The folded console is drawn even with no lines, so that its unfold button stays reachable; the
  // open one needs at least one line.
  return development_ && (showQuestion || (isShown && (isHidden || !logs_.empty())));
}

void MDebug::Update() {
  // Runs before Hold(), so an error queued by another thread stops the game in this same frame.
  TakeQueued();
  // The GUI may attach after this object wakes, so this is tried each frame until panel_ is set.
  // The callbacks test a Handle before use instead of relying on a captured `this`.
  if (development_ && !panel_) {
    if (DebugGui* gui = DebugGui::Current(); gui && gui->attached()) {
      Handle<MDebug> self(this);
      panel_ = gui->AddPanel([self] { return self && self->WantsToDraw(); },
                             [self] {
                               if (MDebug* m = self.Get()) m->DrawGui();
                             });
    }
  }
  Hold();
}

// Ids count up, so one that was already removed matches nothing in RemoveInspector(). `draw` must
// not remove its own inspector, as that would destroy the function while it runs.
uint64_t MDebug::AddInspector(std::string title, std::function<void()> draw) {
  uint64_t id = nextInspectorId_++;
  inspectors_.push_back(Inspector{id, std::move(title), std::move(draw)});
  return id;
}

void MDebug::RemoveInspector(uint64_t id) {
  std::erase_if(inspectors_, [id](const Inspector& i) { return i.id == id; });
}

// Covers the stored lines, the development flag and the queue; a live instance keeps its other
// state, such as an open error pause.
void MDebug::ResetForTests() {
  logs_.clear();
  collapseLogs_.clear();
  development_ = false;
  std::lock_guard lock(queueMutex_);
  queued_.clear();
}

// ------------------------------------------------------------- drawing

void MDebug::DrawGui() {
  if (showQuestion) {
    DrawQuestion();
  } else if (isShown) {
    DrawConsole();
  }
}

void MDebug::DrawQuestion() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowSize(ImVec2(300, 100));
  ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("##MDebugQuestion", nullptr, flags)) {
    ImGui::TextWrapped("Show the engine's logs?");
    ImGui::Spacing();
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    if (ImGui::Button("YES", ImVec2(width, 0))) AnswerQuestion(true);
    ImGui::SameLine();
    if (ImGui::Button("NO", ImVec2(width, 0))) AnswerQuestion(false);
  }
  // Dear ImGui needs End() to match Begin() even when Begin() returned false.
  ImGui::End();
}

void MDebug::DrawConsole() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  if (isHidden) {
    if (ImGui::Begin("##MDebugFolded", nullptr, fixed | ImGuiWindowFlags_AlwaysAutoResize)) {
      if (ImGui::Button(">", ImVec2(40, 40))) Unfold();
    }
    ImGui::End();
    return;
  }
  if (logs_.empty()) return;
  ImGui::SetNextWindowSize(ImVec2(display.x, 0));
  if (!ImGui::Begin("##MDebugConsole", nullptr, fixed | ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  // The list: at most a third of the screen high, scrolling sideways for wide lines.
  const std::vector<const LogMessage*> entries = VisibleEntries();
  const float rowHeight = ImGui::GetFrameHeightWithSpacing();
  float wanted = 0;
  for (const LogMessage* e : entries) {
    const int lines = e->showPosition ? 2 : 1;  // the origin goes under the message
    wanted += rowHeight + float(lines - 1) * ImGui::GetTextLineHeight();
  }
  const float frame = 2 * ImGui::GetStyle().WindowPadding.y + 2;
  // Three lines at a row height of 24, one of them open with a text line of 17, want 3 * 24 + 17 =
  // 89 plus the frame; on a screen 720 high the cap is 240.
  const float height = std::min(wanted + frame, display.y / 3.0f);
  ImGui::BeginChild("##MDebugList", ImVec2(0, height), true, ImGuiWindowFlags_HorizontalScrollbar);
  for (size_t i = 0; i < entries.size(); ++i) DrawEntry(*entries[i], i);
  ImGui::EndChild();

  auto toggleButton = [](const char* label, bool on) {
    if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.85f, 0.45f, 0.1f, 1));
    bool pressed = ImGui::Button(label);
    if (on) ImGui::PopStyleColor();
    return pressed;
  };
  if (ImGui::Button("<")) Fold();
  ImGui::SameLine();
  if (ImGui::Button("Clear")) Clear();
  ImGui::SameLine();
  if (toggleButton("Collapse", isCollapse)) ToggleCollapse();
  ImGui::SameLine();
  if (toggleButton("Error Pause", isErrorPause)) ToggleErrorPause();
  if (hasError) {
    ImGui::SameLine();
    if (ImGui::Button("Continue Playing")) ContinuePlaying();
  }
  ImGui::SameLine();
  if (ImGui::Button("Save To File")) SaveToFile();
  ImGui::SameLine();
  if (toggleButton("Inspector", showInspector)) showInspector = !showInspector;

  if (showInspector) {
    ImGui::BeginChild("##MDebugInspector", ImVec2(0, display.y / 3.0f), true);
    if (ImGui::TreeNodeEx("Scene objects", ImGuiTreeNodeFlags_DefaultOpen)) {
      DrawSceneObjects();
      ImGui::TreePop();
    }
    for (size_t i = 0; i < inspectors_.size(); ++i) {
      // The title doubles as the widget id, so two inspectors with the same title would share
      // their open state.
      if (ImGui::TreeNodeEx(inspectors_[i].title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        inspectors_[i].draw();
        ImGui::TreePop();
      }
    }
    ImGui::EndChild();
  }
  ImGui::End();
}

void MDebug::DrawEntry(const LogMessage& entry, size_t index) {
  // Widget ids come from labels, and lines can have equal text; the index keeps their buttons
  // apart.
  ImGui::PushID(int(index));
  if (entry.isError) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.75f, 0.12f, 0.12f, 1));
    ImGui::Button("!", ImVec2(30, 0));
    ImGui::PopStyleColor();
    ImGui::SameLine();
  }
  if (isCollapse) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float width = 0.06f * std::min(display.x, display.y);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.2f, 0.2f, 0.25f, 1));
    ImGui::Button(std::to_string(entry.count).c_str(), ImVec2(width, 0));
    ImGui::PopStyleColor();
    ImGui::SameLine();
  }
  std::string message, origin;
  const Markup look = StripMarkup(entry.logMessage, message);
  std::string label = message;
  if (entry.showPosition) {
    StripMarkup(entry.stackMessage, origin);
    label += "\n";
    label += origin;
  }
  // Colour and font scale would carry over to later rows, so the steps that undo them below test
  // the same fields of `look`.
  if (look.hasColor)
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(look.color.r, look.color.g, look.color.b, 1));
  if (look.size > 0) ImGui::SetWindowFontScale(std::clamp(look.size / kFontPixels, 0.5f, 3.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0, 0.5f));
  if (ImGui::Button(label.c_str())) ToggleEntry(entry);
  ImGui::PopStyleVar();
  if (look.size > 0) ImGui::SetWindowFontScale(1);
  if (look.hasColor) ImGui::PopStyleColor();
  ImGui::PopID();
}

namespace {

/// One object: its name and active flag, its components beside it (the
/// disabled ones marked), and its children below when opened.
void DrawObject(GameObject& o, int depth, std::string& scratch) {
  // The whole recursion shares this one buffer, so its text must be printed before the children
  // are drawn and overwrite it.
  scratch.clear();
  for (const auto& c : o.components()) {
    if (!scratch.empty()) scratch += ", ";
    scratch += TypeRegistry::SimpleName(typeid(*c));
    if (!c->enabled()) scratch += " (off)";
  }
  const bool leaf = o.transform().children().empty();
  ImGui::PushID(&o);
  // A leaf with these flags pushes no tree level even though it reports itself open, so TreePop()
  // below is called only for nodes with children.
  const ImGuiTreeNodeFlags flags =
      leaf ? ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen : 0;
  const bool open = ImGui::TreeNodeEx("##object", flags, "%s%s", o.name().c_str(),
                                      o.activeSelf() ? "" : "  (inactive)");
  if (!scratch.empty()) {
    ImGui::SameLine();
    ImGui::TextDisabled("%s", scratch.c_str());
  }
  if (open && !leaf) {
    // Scene trees are shallow; the cap only guards against a runaway hierarchy.
    if (depth < 32)
      for (Transform* child : o.transform().children())
        DrawObject(child->gameObject(), depth + 1, scratch);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace

// Draws the indexed scenes first, with the active one open by default, then the scene of
// persistent objects, which is fetched separately.
void MDebug::DrawSceneObjects() {
  SceneManager& scenes = Engine::Get().scenes();
  Scene* active = scenes.GetActiveScene();
  std::string scratch;
  auto draw = [&](Scene& scene) {
    // The scene nodes share one label, so the address is what tells them apart.
    ImGui::PushID(&scene);
    const ImGuiTreeNodeFlags flags = &scene == active ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    if (ImGui::TreeNodeEx("##scene", flags, "%s%s (%zu objects)", scene.name().c_str(),
                          &scene == active ? ", active" : "", scene.rootObjects().size())) {
      for (GameObject* o : scene.rootObjects())
        if (o) DrawObject(*o, 0, scratch);
      ImGui::TreePop();
    }
    ImGui::PopID();
  };
  for (int i = 0; i < scenes.sceneCount(); ++i)
    if (Scene* scene = scenes.GetSceneAt(i)) draw(*scene);
  draw(scenes.dontDestroyOnLoadScene());
}

}  // namespace hf
