// FullscreenSwitch: the window's fullscreen state as a service the game's settings can read and set.
#pragma once

namespace engine {

/// Registered as a runtime service (Runtime::GetService<FullscreenSwitch>) by a windowed run
/// only; windowless runs have none. The same state as F11 and Alt+Enter, remembered with the
/// window's size.
class FullscreenSwitch {
 public:
  virtual ~FullscreenSwitch() = default;
  /// What the window is, or is about to be once a change asked for this frame takes effect.
  virtual bool IsFullscreen() const = 0;
  /// Takes effect at the start of the next frame, so the view never changes mid-frame.
  virtual void SetFullscreen(bool fullscreen) = 0;
};

}  // namespace engine
