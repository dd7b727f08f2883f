// DeviceInput: turns SDL's mouse, touch and keyboard events into the game's pointer and key events.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/Letterbox.h"

namespace engine {

/// Pointer 0 is the left mouse button or the first finger down, pointer 1 the second finger;
/// other mouse buttons and further fingers are ignored. SDL also reports every touch as a
/// mouse event (and can report the mouse as touches); those copies are dropped, so a tap
/// counts once. A press in the letterbox bars is ignored together with the rest of its
/// gesture; once a press is inside, its moves and its release follow the pointer, pulled to
/// the view's edge when it leaves the view. Moves are reported while pressed; a mouse moving
/// over the view with no button held is reported as HOVER.
///
/// Keys are reported when pressed and again when released (InputEvent::released), by SDL's
/// key names: "Escape", "Left", "Right", "Up", "Down", "Space", "Return", "A", ... so a key
/// reads as held only until it comes up and every press after that is a new press. Auto-repeat
/// is nothing new, and neither is a second press of a key already down. The Android back key
/// reads as "Escape" and the keypad's Enter as "Return"; when two held keys share a name, the
/// name is pressed with the first and released with the last. F11 and Alt+Enter toggle
/// fullscreen on their press and never reach the game as keys, their releases included; a
/// release of a key whose press the game never saw is dropped.
class DeviceInput {
 public:
  struct Result {
    std::vector<InputEvent> events;
    bool toggleFullscreen = false;
  };

  /// Where the view sits in the window now; call on every resize.
  void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  const Letterbox& GetLetterbox() const { return letterbox_; }

  /// What one SDL event means for the game (often nothing).
  Result Handle(const SDL_Event& event);

  /// The mouse left the window: the end of its hover, if it was hovering (the move into the
  /// bars ends it as well).
  std::optional<InputEvent> MouseLeft();

  /// Releases every held pointer where it last was, and every held key (focus lost, window
  /// hidden), so no press stays stuck while the game cannot see it come up.
  std::vector<InputEvent> ReleaseAll();

  /// The game's name for a key; empty for keys the game has no name for.
  static std::string KeyName(SDL_Keycode key, SDL_Scancode scancode);

 private:
  static constexpr int kPointers = 2;

  struct Pointer {
    bool held = false;
    bool fromMouse = false;
    SDL_FingerID finger = 0;
    Vec2 position;
  };

  // A key held down, by the physical key; `name` is empty for a fullscreen shortcut.
  struct HeldKey {
    SDL_Scancode scancode;
    SDL_Keycode code;
    std::string name;
  };

  void HandleMouse(const SDL_Event& event, Result& out);
  void HandleFinger(const SDL_Event& event, Result& out);
  void HandleKey(const SDL_KeyboardEvent& key, Result& out);
  int FingerSlot(SDL_FingerID finger) const;
  bool NameHeld(const std::string& name) const;
  static InputEvent Keyed(std::string name, bool released);
  static InputEvent Pointed(InputEvent::Type type, int button, Vec2 position);

  Letterbox letterbox_;
  std::array<Pointer, kPointers> pointers_{};
  std::vector<HeldKey> keys_;
  bool hovering_ = false;
};

}  // namespace engine
