// Input: event queueing, the one-transition-per-frame rule, pointer and key state, recording.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// NaN and infinities become 0 first, because std::clamp would hand a NaN straight back; finite
// values are pinned to the view, so 1.2 reads as 1.
float Fraction(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Input::Input(Runtime& runtime) : runtime_(runtime) {
  runtime_.SetService<Input>(this);
  runtime_.AddSubsystem(this);
}

Input::~Input() {
  runtime_.RemoveSubsystem(this);
  // The service slot is cleared only while it still points here, so an Input registered later
  // keeps its place.
  if (runtime_.GetService<Input>() == this) runtime_.SetService<Input>(nullptr);
}

void Input::Push(InputEvent event) {
  if (event.type != InputEvent::Type::KEY) {
    // HOVER events pass through this check too. Apply and WouldTransitionTwice index pointers_
    // with the button unchecked and depend on it.
    if (!ValidButton(event.button)) {
      Log::Warning("Input: pointer event for an unknown button dropped");
      return;
    }
    event.position = {Fraction(event.position.x), Fraction(event.position.y)};
  } else if (event.key.empty()) {
    Log::Warning("Input: key event without a key name dropped");
    return;
  }
  // With frame_ at 5, an event for frame 5 or 3 is already late and joins ready_ behind whatever
  // waits there, while one for frame 6 goes to scheduled_.
  if (event.frame < 0 || event.frame <= frame_) {
    ready_.push_back(std::move(event));
    return;
  }
  // Kept sorted by frame, stable, so a replay pushed in file order appends at the back.
  auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), event.frame,
                             [](std::int64_t f, const InputEvent& e) { return f < e.frame; });
  scheduled_.insert(at, std::move(event));
}

void Input::SetViewSize(Vec2 pixels) {
  // A zero, negative or NaN size is ignored and the previous one stays, so ToPixels keeps a usable
  // scale.
  if (pixels.x > 0.0f && pixels.y > 0.0f) viewSize_ = pixels;
}

bool Input::GetButtonDown(int button) const {
  return ValidButton(button) && pointers_[static_cast<std::size_t>(button)].down;
}

bool Input::GetButtonUp(int button) const {
  return ValidButton(button) && pointers_[static_cast<std::size_t>(button)].up;
}

bool Input::GetButton(int button) const {
  return ValidButton(button) && pointers_[static_cast<std::size_t>(button)].held;
}

Vec2 Input::PointerPosition(int button) const { return ToPixels(PointerFraction(button)); }

std::vector<Vec2> Input::PointerPath(int button) const {
  std::vector<Vec2> pixels;
  if (!ValidButton(button)) return pixels;
  const std::vector<Vec2>& path = pointers_[static_cast<std::size_t>(button)].path;
  pixels.reserve(path.size());
  // Paths are stored as fractions and scaled on each call, so the result follows the view size of
  // the moment.
  for (const Vec2& fraction : path) pixels.push_back(ToPixels(fraction));
  return pixels;
}

std::optional<Vec2> Input::HoverPosition() const {
  if (!hover_) return std::nullopt;
  return ToPixels(*hover_);
}

Vec2 Input::PointerFraction(int button) const {
  return ValidButton(button) ? pointers_[static_cast<std::size_t>(button)].position : Vec2{};
}

bool Input::KeyIn(const std::vector<std::string>& keys, std::string_view key) const {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKey(std::string_view key) const { return KeyIn(keysHeld_, key); }
bool Input::GetKeyDown(std::string_view key) const { return KeyIn(keysDown_, key); }
bool Input::GetKeyUp(std::string_view key) const { return KeyIn(keysUp_, key); }

// keysChanged_ keeps the key, so a consumed press still counts as this frame's one transition.
void Input::ConsumeKeyDown(std::string_view key) { std::erase(keysDown_, key); }

void Input::StartRecording() {
  recorded_.clear();
  recording_ = true;
}

void Input::OnFrameBegin() {
  // A FrameCount of 1 gives frame 0, matching the numbering used by InputEvent::frame.
  frame_ = static_cast<std::int64_t>(runtime_.GetTime().FrameCount()) - 1;
  for (Pointer& p : pointers_) {
    // Only the per-frame marks are reset; held and position carry over until an event changes
    // them.
    p.down = p.up = p.changed = false;
    p.path.clear();
  }
  keysDown_.clear();
  keysUp_.clear();
  keysChanged_.clear();

  // Events held back from the last frame are already in ready_, so the newly due ones line up
  // behind them. The list is sorted, so the first later frame ends the loop.
  while (!scheduled_.empty() && scheduled_.front().frame <= frame_) {
    ready_.push_back(std::move(scheduled_.front()));
    scheduled_.pop_front();
  }
  // Down, up and move pushed together: the down applies, the up stops the loop, and the move waits
  // behind it. The changed marks were just cleared, so the first event in the queue always passes
  // and at least one is applied per frame.
  while (!ready_.empty()) {
    if (WouldTransitionTwice(ready_.front())) break;  // it and all after it wait a frame
    InputEvent event = std::move(ready_.front());
    ready_.pop_front();
    Apply(event);
    if (recording_) {
      // The stamp is the frame in which the event took effect, not the one it asked for, so a
      // replay need not repeat the waiting. Events that changed no state are recorded as well.
      event.frame = frame_;
      recorded_.push_back(std::move(event));
    }
  }
}

bool Input::WouldTransitionTwice(const InputEvent& event) const {
  switch (event.type) {
    case InputEvent::Type::MOVE:
    case InputEvent::Type::HOVER:
      return false;
    case InputEvent::Type::KEY: {
      if (!KeyIn(keysChanged_, event.key)) return false;
      // Only a real transition counts: a second press of a held key changes nothing.
      const bool held = KeyIn(keysHeld_, event.key);
      // A release counts only while the key is held, a press only while it is not; anything else
      // may pass in the same frame.
      return event.released ? held : !held;
    }
    case InputEvent::Type::DOWN:
    case InputEvent::Type::UP: {
      const Pointer& p = pointers_[static_cast<std::size_t>(event.button)];
      if (!p.changed) return false;
      return event.type == InputEvent::Type::DOWN ? !p.held : p.held;
    }
  }
  return false;
}

void Input::Apply(const InputEvent& event) {
  if (event.type == InputEvent::Type::KEY) {
    ApplyKey(event);
    return;
  }
  if (event.type == InputEvent::Type::HOVER) {
    if (event.released) hover_.reset();
    else hover_ = event.position;
    return;
  }
  Pointer& p = pointers_[static_cast<std::size_t>(event.button)];
  // Position and last pointer are updated even for a redundant press or release, which skips both
  // branches below.
  p.position = event.position;
  lastPointer_ = event.button;
  if (event.type == InputEvent::Type::DOWN && !p.held) {
    p.held = p.down = p.changed = true;
    // Move, down, move within one frame leaves a path of two points, the press and the second
    // move, since the press position is added after this clear.
    p.path.clear();  // the press begins the path
  } else if (event.type == InputEvent::Type::UP && p.held) {
    p.held = false;
    p.up = p.changed = true;
  }
  p.path.push_back(event.position);
}

void Input::ApplyKey(const InputEvent& event) {
  // Checking held first keeps each key at most once in keysHeld_, and repeated presses of a held
  // key produce no new down.
  const bool held = KeyIn(keysHeld_, event.key);
  if (!event.released && !held) {
    keysHeld_.push_back(event.key);
    keysDown_.push_back(event.key);
    keysChanged_.push_back(event.key);
  } else if (event.released && held) {
    std::erase(keysHeld_, event.key);
    keysUp_.push_back(event.key);
    keysChanged_.push_back(event.key);
  }
}

}  // namespace engine
