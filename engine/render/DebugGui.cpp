/*
 * Runs registered ImGui panels over a window and decides which SDL events belong to them.
 * AttachWindow must succeed before events or drawing have any effect. Each Draw that shows a panel
 * records the rectangles of the ImGui windows and the display scale; HandleSdlEvent and
 * CoversPoint test against that record, so hit tests describe the last drawn frame. Presses that
 * land on a tool window are remembered until their release, which keeps press and release on the
 * same side.
 */
#include "engine/render/DebugGui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace hf {

namespace {
// The game's own text face, so the tools read like the rest of the screen;
// ImGui's built-in bitmap font when the file is missing.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 17.0f;
}  // namespace

DebugGui::DebugGui() = default;

// Shuts down in the reverse order of AttachWindow, because both backends need the ImGui context to
// still exist. Without a successful attach there is nothing to release.
DebugGui::~DebugGui() {
  if (!attached_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

DebugGui* DebugGui::Current() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->GetSystem<DebugGui>() : nullptr;
}

bool DebugGui::AttachWindow(Window& window) {
  // A repeated call keeps the first window and ignores the argument.
  if (attached_) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (std::error_code ec; std::filesystem::exists(kFontFile, ec))
    io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
  // The OpenGL backend creates its objects in whichever GL context is current, and the SDL2
  // backend is handed that same context.
  window.MakeCurrent();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), SDL_GL_GetCurrentContext())) {
    HF_LOG_ERROR("The developer tools cannot start ImGui's SDL2 backend; they stay hidden");
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    HF_LOG_ERROR("The developer tools cannot start ImGui's OpenGL3 backend; they stay hidden");
    // Undo only what has started, so attached_ stays false with no context left behind and a later
    // call can begin again.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  window_ = &window;
  attached_ = true;
  return true;
}

uint64_t DebugGui::AddPanel(std::function<bool()> visible, std::function<void()> draw) {
  uint64_t id = nextId_++;
  panels_.push_back(Panel{id, std::move(visible), std::move(draw)});
  return id;
}

void DebugGui::RemovePanel(uint64_t id) {
  std::erase_if(panels_, [id](const Panel& p) { return p.id == id; });
}

bool DebugGui::AnyPanelVisible() const {
  for (const Panel& p : panels_)
    if (p.visible()) return true;
  return false;
}

bool DebugGui::CoversGuiPoint(float x, float y) const {
  // The right and bottom edges are exclusive, so a point on the border shared by two adjoining
  // windows belongs to one of them.
  for (const Vec4& r : windowRects_)
    if (x >= r.x && x < r.z && y >= r.y && y < r.w) return true;
  return false;
}

bool DebugGui::CoversPoint(Vec2 pixel) const {
  if (!drewLastFrame_ || pixelsPerPoint_ <= 0) return false;
  const float x = pixel.x / pixelsPerPoint_;
  // Flips y from bottom-up pixels to top-down points: with a display height of 600 and 2 pixels
  // per point, pixel y 1000 becomes 600 - 500 = 100.
  const float y = displayHeight_ - pixel.y / pixelsPerPoint_;
  return CoversGuiPoint(x, y);
}

bool DebugGui::HandleSdlEvent(const SDL_Event& e) {
  if (!attached_) return false;
  // ImGui keeps its own picture of the mouse and keys even while hidden, so
  // nothing is stuck when a panel appears.
  ImGui_ImplSDL2_ProcessEvent(&e);
  const bool shown = drewLastFrame_;
  auto finger = [&](int64_t id) {
    return std::find(capturedFingers_.begin(), capturedFingers_.end(), id) !=
           capturedFingers_.end();
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events decide
      if (shown && CoversGuiPoint(float(e.button.x), float(e.button.y))) mouseCaptured_ = true;
      return mouseCaptured_;
    case SDL_MOUSEBUTTONUP:
      // The release follows the captured press and not the pointer's position, so a drag that ends
      // outside the tool window is still withheld from the game.
      if (e.button.which == SDL_TOUCH_MOUSEID || !mouseCaptured_) return false;
      mouseCaptured_ = false;
      return true;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      return shown && CoversGuiPoint(float(x), float(y));
    }
    case SDL_FINGERDOWN: {
      // SDL reports finger positions as fractions of the window, so x 0.5 on a display 1280 points
      // wide is tested at 640.
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      if (!shown || !CoversGuiPoint(e.tfinger.x * size.x, e.tfinger.y * size.y)) return false;
      capturedFingers_.push_back(int64_t(e.tfinger.fingerId));
      return true;
    }
    case SDL_FINGERMOTION:
      return finger(int64_t(e.tfinger.fingerId));
    case SDL_FINGERUP:
      if (!finger(int64_t(e.tfinger.fingerId))) return false;
      std::erase(capturedFingers_, int64_t(e.tfinger.fingerId));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return shown && ImGui::GetIO().WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugGui::Draw() {
  // Reset before the early return, so a frame without panels leaves no stale rectangles to catch
  // clicks.
  drewLastFrame_ = false;
  windowRects_.clear();
  if (!attached_ || !AnyPanelVisible()) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  for (size_t i = 0; i < panels_.size(); ++i)
    if (panels_[i].visible()) panels_[i].draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  const ImGuiIO& io = ImGui::GetIO();
  displayHeight_ = io.DisplaySize.y;
  pixelsPerPoint_ = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
  for (ImGuiWindow* w : GImGui->Windows) {
    // ImGui keeps windows in this list after they stop being submitted, hence the Active test.
    // Child windows are skipped because they are drawn clipped to their parent, whose rectangle is
    // recorded.
    if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
    windowRects_.push_back(Vec4{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y});
  }
  drewLastFrame_ = true;
}

}  // namespace hf
