// DeviceInput: pointer slots, the touch/mouse de-duplication, letterbox mapping, held keys and key names.
#include "engine/platform/DeviceInput.h"

#include <algorithm>

namespace engine {

// The `button` field carries the pointer slot: 0 for the mouse, the slot index for a finger, so
// the second slot's events read as button 1.
InputEvent DeviceInput::Pointed(InputEvent::Type type, int button, Vec2 position) {
  InputEvent e;
  e.type = type;
  e.button = button;
  e.position = position;
  return e;
}

DeviceInput::Result DeviceInput::Handle(const SDL_Event& event) {
  Result out;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event, out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key, out);
      break;
    default:
      break;
  }
  return out;
}

// The mouse only ever uses slot 0, which it shares with fingers. `held` and `fromMouse` together
// tell whether the gesture in that slot is the mouse's own.
void DeviceInput::HandleMouse(const SDL_Event& event, Result& out) {
  // Touches come through the finger events; SDL's mouse copies of them would count twice.
  const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
  if (which == SDL_TOUCH_MOUSEID) return;
  Pointer& p = pointers_[0];
  if (event.type == SDL_MOUSEMOTION) {
    if (!p.held) {
      // A press ignored with its gesture (begun in the bars) is no hover either.
      if (event.motion.state & SDL_BUTTON_LMASK) return;
      // Over the view only: in the bars the mouse is over nothing of the game's.
      const std::optional<Vec2> at = letterbox_.WindowToView(static_cast<float>(event.motion.x),
                                                             static_cast<float>(event.motion.y));
      if (at) {
        hovering_ = true;
        out.events.push_back(Pointed(InputEvent::Type::HOVER, 0, *at));
      } else if (std::optional<InputEvent> left = MouseLeft()) {
        out.events.push_back(*left);
      }
      return;
    }
    // A finger holds slot 0, so mouse motion must not drag its position.
    if (!p.fromMouse) return;
    p.position = letterbox_.WindowToViewClamped(static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y));
    out.events.push_back(Pointed(InputEvent::Type::MOVE, 0, p.position));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  const auto x = static_cast<float>(event.button.x);
  const auto y = static_cast<float>(event.button.y);
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (p.held) return;  // a finger has pointer 0
    const std::optional<Vec2> at = letterbox_.WindowToView(x, y);
    if (!at) return;  // in the bars
    p = {true, true, 0, *at};
    out.events.push_back(Pointed(InputEvent::Type::DOWN, 0, p.position));
  } else {
    // Drops the release of a press that was refused (in the bars, or while a finger had the slot)
    // or already ended by ReleaseAll, so each UP follows a DOWN.
    if (!p.held || !p.fromMouse) return;
    p.held = false;
    p.position = letterbox_.WindowToViewClamped(x, y);
    out.events.push_back(Pointed(InputEvent::Type::UP, 0, p.position));
  }
}

// A slot keeps its old finger id after release, and a mouse press stores id 0, so the id counts
// only while the slot is held by a finger.
int DeviceInput::FingerSlot(SDL_FingerID finger) const {
  for (int i = 0; i < kPointers; ++i) {
    const Pointer& p = pointers_[static_cast<std::size_t>(i)];
    if (p.held && !p.fromMouse && p.finger == finger) return i;
  }
  return -1;
}

void DeviceInput::HandleFinger(const SDL_Event& event, Result& out) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  // Touches SDL made up from the mouse; the mouse events themselves are used.
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  if (event.type == SDL_FINGERDOWN) {
    if (FingerSlot(f.fingerId) >= 0) return;
    // The lowest free slot is taken and kept until release. If the finger in slot 0 lifts while
    // another holds slot 1, the other stays in 1 and the next finger down gets 0.
    for (int i = 0; i < kPointers; ++i) {
      Pointer& p = pointers_[static_cast<std::size_t>(i)];
      if (p.held) continue;
      const std::optional<Vec2> at = letterbox_.WindowFractionToView(f.x, f.y);
      if (!at) return;  // in the bars
      p = {true, false, f.fingerId, *at};
      out.events.push_back(Pointed(InputEvent::Type::DOWN, i, p.position));
      return;
    }
    return;  // a third finger
  }
  const int slot = FingerSlot(f.fingerId);
  // No slot was claimed when the finger went down (in the bars, or both slots taken), or
  // ReleaseAll freed it; the rest of the gesture is ignored.
  if (slot < 0) return;
  Pointer& p = pointers_[static_cast<std::size_t>(slot)];
  p.position = letterbox_.WindowFractionToViewClamped(f.x, f.y);
  if (event.type == SDL_FINGERUP) {
    p.held = false;
    out.events.push_back(Pointed(InputEvent::Type::UP, slot, p.position));
  } else {
    out.events.push_back(Pointed(InputEvent::Type::MOVE, slot, p.position));
  }
}

// The event's position is only a default value; `released` marks it as the end of the hover.
// Clearing the flag makes a second call return nothing until the mouse hovers again.
std::optional<InputEvent> DeviceInput::MouseLeft() {
  if (!hovering_) return std::nullopt;
  hovering_ = false;
  InputEvent e = Pointed(InputEvent::Type::HOVER, 0, {});
  e.released = true;
  return e;
}

// Pointers come first, in slot order, then keys in the order they were pressed. Physical releases
// that arrive later find nothing held and are dropped, so nothing is released twice.
std::vector<InputEvent> DeviceInput::ReleaseAll() {
  std::vector<InputEvent> events;
  for (int i = 0; i < kPointers; ++i) {
    Pointer& p = pointers_[static_cast<std::size_t>(i)];
    if (!p.held) continue;
    p.held = false;
    events.push_back(Pointed(InputEvent::Type::UP, i, p.position));
  }
  std::vector<HeldKey> keys = std::move(keys_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  keys_.clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& name = keys[i].name;
    if (name.empty()) continue;
    // Looks only at earlier entries, so a shared name is released once: with Return and the
    // keypad's Enter both held, the second finds "Return" before it and adds nothing.
    const bool again = std::any_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i),
                                   [&name](const HeldKey& k) { return k.name == name; });
    if (!again) events.push_back(Keyed(name, true));
  }
  return events;
}

InputEvent DeviceInput::Keyed(std::string name, bool released) {
  InputEvent e;
  e.type = InputEvent::Type::KEY;
  e.key = std::move(name);
  e.released = released;
  return e;
}

bool DeviceInput::NameHeld(const std::string& name) const {
  return std::any_of(keys_.begin(), keys_.end(), [&name](const HeldKey& k) { return k.name == name; });
}

// Each held key is remembered with the name decided at its press, and the release uses that stored
// name instead of working it out again.
void DeviceInput::HandleKey(const SDL_KeyboardEvent& key, Result& out) {
  if (key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  const SDL_Scancode scancode = key.keysym.scancode;
  // The same physical key coming up as went down (the scancode, or the key code when SDL
  // does not know the scancode).
  const auto held = std::find_if(keys_.begin(), keys_.end(), [&](const HeldKey& k) {
    return k.scancode == scancode && (scancode != SDL_SCANCODE_UNKNOWN || k.code == code);
  });
  if (key.type == SDL_KEYUP) {
    if (held == keys_.end()) return;  // its press was never reported
    std::string name = std::move(held->name);
    // The entry goes before NameHeld looks, so only other keys can keep the name pressed. With
    // Return and the keypad's Enter down, lifting one reports nothing and lifting the other
    // reports the release.
    keys_.erase(held);
    if (!name.empty() && !NameHeld(name)) out.events.push_back(Keyed(std::move(name), true));
    return;
  }
  if (held != keys_.end()) return;  // down already
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  if (code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
    // Stored with an empty name so that the key's release is recognised and stays silent, even if
    // Alt came up first, and so that a second press while it is down does not toggle again.
    keys_.push_back({scancode, code, {}});
    out.toggleFullscreen = true;
    return;
  }
  std::string name = KeyName(code, scancode);
  if (name.empty()) return;
  // Asked before the new entry is added, which would otherwise match itself and suppress every
  // press.
  const bool already = NameHeld(name);
  keys_.push_back({scancode, code, name});
  if (!already) out.events.push_back(Keyed(std::move(name), false));
}

// Back is recognised by either code. An empty result makes HandleKey ignore the press without
// storing it, so its release is dropped too.
std::string DeviceInput::KeyName(SDL_Keycode key, SDL_Scancode scancode) {
  if (key == SDLK_AC_BACK || scancode == SDL_SCANCODE_AC_BACK) return "Escape";
  if (key == SDLK_KP_ENTER) return "Return";
  const char* name = SDL_GetKeyName(key);
  return name ? std::string(name) : std::string();
}

}  // namespace engine
