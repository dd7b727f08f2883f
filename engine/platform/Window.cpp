// Window: creating the SDL window, fullscreen and size bookkeeping.
#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Log.h"

namespace engine {

// Creates one SDL window and tracks it so that its windowed size outlives fullscreen. Opening fits
// the remembered size to the first display and seeds windowedW_ and windowedH_; OnWindowEvent then
// updates them, but only outside fullscreen. SetFullscreen reads them back when leaving
// fullscreen, and State returns them clamped. The fullscreen flag is not stored here but read from
// SDL's window flags when needed.
std::unique_ptr<Window> Window::Open(const std::string& title, const WindowState& state, std::string* error) {
  int w = state.width;
  int h = state.height;
  // A size remembered from a bigger screen would open partly off this one: scale it down,
  // keeping its shape.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (w > usable.w || h > usable.h)) {
    // The smaller ratio fits both sides: 1000 x 2000 on a usable 1920 x 1000 gives 0.5, so 500 x
    // 1000. The minimum side wins over the shape: 200 x 2000 there becomes 120 x 1000, not 100 x
    // 1000.
    const double scale = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
    w = std::max(WindowState::kMinSide, static_cast<int>(std::floor(w * scale)));
    h = std::max(WindowState::kMinSide, static_cast<int>(std::floor(h * scale)));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!handle) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(handle, WindowState::kMinSide, WindowState::kMinSide);
  std::unique_ptr<Window> window(new Window(handle));
  // Recorded even when the window opens fullscreen, so the first switch back has the fitted size
  // to return to.
  window->windowedW_ = w;
  window->windowedH_ = h;
  return window;
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
}

void Window::SetIcon(const RgbaPicture& icon) {
  // SDL would read past a buffer that is too short. The product is taken in std::size_t because
  // large sides could overflow int.
  if (icon.w <= 0 || icon.h <= 0 || icon.bytes.size() < static_cast<std::size_t>(icon.w) * static_cast<std::size_t>(icon.h) * 4) return;
  // SDL copies the pixels into the window's icon property, so the surface may borrow them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.bytes.data()), icon.w, icon.h,
                                                            32, icon.w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("Cannot set the window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == IsFullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
    return;
  }
  if (!fullscreen) SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

void Window::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A size reported in fullscreen is the screen's; storing it would lose the size to go back
      // to.
      if (!IsFullscreen() && event.data1 > 0 && event.data2 > 0) {
        windowedW_ = event.data1;
        windowedH_ = event.data2;
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      minimised_ = false;
      break;
    default:
      break;
  }
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

WindowState Window::State() const {
  WindowState state;
  // WindowStateFile::Load refuses a side outside this range and drops the whole state with it, so
  // 20000 is handed out as 16384.
  state.width = std::clamp(windowedW_, WindowState::kMinSide, WindowState::kMaxSide);
  state.height = std::clamp(windowedH_, WindowState::kMinSide, WindowState::kMaxSide);
  state.fullscreen = IsFullscreen();
  return state;
}

}  // namespace engine
