// The game window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy), resizable, 1280x720 by default, vsync on. PollEvents() pumps the
// SDL queue once a frame: it tracks close requests, focus, minimising and
// size, calls the matching callbacks when one of them changes, and hands every
// event to the event listener (the input layer). Create() returns null with
// one log line when there is no display or no GL 3.3 core context, so callers
// can fall back to headless; SDL's off-screen driver counts as no display
// unless SDL_VIDEODRIVER names it. One window per process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_Window;

namespace hf {

struct WindowSettings {
  std::string title = "Hoopfling";
  int width = 1280, height = 720;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  ///< for tools that only read pixels back
};

class Window {
 public:
  static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PollEvents();
  void SwapBuffers();
  /// Makes this window's GL context current on the calling thread.
  void MakeCurrent();

  /// Drawable size in pixels (can differ from the window size on high-DPI screens).
  Vec2 framebufferSize() const;
  Vec2 size() const;
  bool closeRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }
  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  /// True while focus is gone or the window is minimised: audio pauses and the game
  /// clock should not try to catch up the time spent away.
  bool suspended() const { return !focused_ || minimized_; }

  std::function<void(bool focused)> onFocusChanged;
  std::function<void(bool minimized)> onMinimizedChanged;
  std::function<void(int width, int height)> onResized;
  std::function<void(const SDL_Event&)> onEvent;

  SDL_Window* sdlWindow() const { return window_; }
  /// Identifies this window's GL context for the renderer's GPU resources.
  uint32_t contextGeneration() const { return contextGeneration_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t contextGeneration_ = 0;
  bool closeRequested_ = false, focused_ = true, minimized_ = false;
};

}  // namespace hf
