/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into window
 * state and callbacks. Create acquires the video subsystem, the window and the context in that
 * order; a failure undoes what was already acquired and returns null, and the destructor releases
 * in reverse. PollEvents has to be called regularly, since focus, minimised and close state change
 * only there.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/render/GpuResource.h"

namespace hf {

std::unique_ptr<Window> Window::Create(const WindowSettings& s) {
  HF_FAIL_IF_V(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0, nullptr,
               "no display for a window ({}); run the headless commands instead", SDL_GetError());
  // Without a display SDL falls back to an invisible off-screen driver; a game
  // window nobody can see is a mistake unless the driver was asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    const char* display = std::getenv("DISPLAY");
    HF_LOG_ERROR(
        "no display for a window (DISPLAY '{}' cannot be opened); run under xvfb-run or "
        "use the headless commands",
        display ? display : "");
    // SDL counts subsystem initialisations, so each successful init needs one matching quit, on
    // the failure paths as well.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // These must be set before the window is created, because SDL picks the window's pixel format
  // from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   s.width, s.height, flags);
  if (!w) {
    // The error is read before the clean-up calls, which could replace it.
    HF_LOG_ERROR("cannot open a {}x{} window: {}", s.width, s.height, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    HF_LOG_ERROR("no OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // epoxy reports major * 10 + minor, so 3.3 is 33. The query needs a current context, which
  // SDL_GL_CreateContext has just provided.
  if (epoxy_gl_version() < 33) {
    HF_LOG_ERROR("OpenGL {}.{} is too old; 3.3 core is needed", epoxy_gl_version() / 10,
                 epoxy_gl_version() % 10);
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Missing vsync is not fatal, and a failure to turn it off is ignored.
  if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync) {
    HF_LOG_WARNING("vsync unavailable: {}", SDL_GetError());
  }
  auto win = std::unique_ptr<Window>(new Window);
  win->window_ = w;
  win->context_ = ctx;
  // Called only once nothing else can fail, so an abandoned Create does not reach it.
  win->contextGeneration_ = GpuResource::NewContext();
  return win;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Drains the whole queue, running callbacks from inside the loop. A close request only sets a
// flag; the window stays open until its owner destroys it.
void Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    // Events of other windows leave this window's state alone but still reach onEvent below.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          bool f = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          // Reports changes only, and stores the new state first so that a callback reading it
          // sees the current value.
          if (f != focused_) {
            focused_ = f;
            if (onFocusChanged) onFocusChanged(f);
          }
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: {
          // Restored and maximised both mean not minimised; going from maximised to restored
          // therefore fires nothing.
          bool m = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
          if (m != minimized_) {
            minimized_ = m;
            if (onMinimizedChanged) onMinimizedChanged(m);
          }
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // These are window units, not pixels; on a high-DPI display use framebufferSize for the
          // GL viewport.
          if (onResized) onResized(e.window.data1, e.window.data2);
          break;
        default:
          break;
      }
    }
    // Runs last, after the window's own state is up to date for this event.
    if (onEvent) onEvent(e);
  }
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

Vec2 Window::framebufferSize() const {
  int w = 0, h = 0;
  // Real pixels, which can exceed size(): at a scale of 2, a 1280x720 window may have a 2560x1440
  // framebuffer.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

}  // namespace hf
