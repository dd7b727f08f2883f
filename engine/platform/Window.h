// Window: the game's resizable SDL window, its fullscreen toggle and the size to remember.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/WindowStateFile.h"
#include "engine/render/Screenshot.h"

namespace engine {

/// A resizable, high-DPI-aware window. Fullscreen is the desktop kind (no mode change). The
/// window keeps its last windowed size while fullscreen, so that is what gets remembered and
/// restored. Needs SDL's video subsystem.
class Window {
 public:
  /// Opens the window at the remembered state, shrunk to fit the screen if it has to be.
  /// Nothing (and the reason in `error`) when SDL cannot open one.
  static std::unique_ptr<Window> Open(const std::string& title, const WindowState& state, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  Uint32 Id() const { return SDL_GetWindowID(window_); }

  /// The picture the desktop shows for the window (title bar, task bar, switcher).
  void SetIcon(const RgbaPicture& icon);

  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

  /// Keeps track of the windowed size and of minimising; give it this window's events.
  void OnWindowEvent(const SDL_WindowEvent& event);
  /// Minimised or hidden: nothing is drawn.
  bool IsMinimised() const { return minimised_; }

  /// The size in points (what mouse coordinates use).
  void SizeInPoints(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
  /// The refresh rate of the window's display; 0 when unknown.
  int RefreshRate() const;

  /// The state to remember: the windowed size and whether it is fullscreen now.
  WindowState State() const;

 private:
  explicit Window(SDL_Window* window) : window_(window) {}

  SDL_Window* window_ = nullptr;
  int windowedW_ = WindowState::kDefaultWidth;
  int windowedH_ = WindowState::kDefaultHeight;
  bool minimised_ = false;
};

}  // namespace engine
