// Input: the pointer and key state of the current frame, built from queued events at the frame's start.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Subsystem.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class Runtime;

/// Registers itself as the runtime's Input service and as a subsystem on construction and
/// unregisters on destruction.
///
/// Events come in through Push, from whatever drives the game: the platform's device, a test,
/// the bot or a replay. Nothing changes until the next frame begins (OnFrameBegin), when the
/// due events are applied in the order they were pushed.
///
/// One transition per button or key per frame: an event that would be the second press or
/// release of the same pointer button (or key) within a frame waits for the next frame, and so
/// does every event pushed after it, so order is kept. A press and release that arrive
/// together therefore read as down in one frame and up in the next; none is ever lost, and a
/// reader that checks "down, else up" each frame sees both.
///
/// A press of a button already held and a release of one not held change only the position.
///
/// Every position a pointer was reported at during the frame is kept in order (PointerPath),
/// not only the last: a fast stroke brings several moves per frame, and a drawn line needs
/// them all.
///
/// Recording keeps every event as it is applied, stamped with the frame it was applied in, so
/// pushing the recording into a fresh runtime (same seed, fixed frame time) rebuilds the same
/// state frame by frame.
class Input final : public Subsystem {
 public:
  static constexpr int kPointers = 2;

  explicit Input(Runtime& runtime);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// Queues an event. With `frame` < 0 it applies at the start of the next frame; otherwise at
  /// the start of that frame (frames count from 0, the first frame the runtime runs), or of the
  /// next one when that frame has already begun. Pointer buttons other than 0 and 1 are dropped
  /// with a warning.
  void Push(InputEvent event);
  /// Events pushed and not yet applied.
  std::size_t PendingCount() const { return ready_.size() + scheduled_.size(); }

  /// The view's size in pixels (set by the platform on every resize).
  void SetViewSize(Vec2 pixels);
  Vec2 ViewSize() const { return viewSize_; }

  /// The frame whose input is current (-1 before the first frame).
  std::int64_t Frame() const { return frame_; }

  /// Pointer buttons: 0 is the mouse's left button or the first finger, 1 the second finger.
  bool GetButtonDown(int button) const;
  bool GetButtonUp(int button) const;
  bool GetButton(int button) const;
  /// Where the pointer that was reported last is, in view pixels and in view fractions.
  Vec2 PointerPosition() const { return ToPixels(pointers_[lastPointer_].position); }
  Vec2 PointerFraction() const { return pointers_[lastPointer_].position; }
  /// Where one pointer button was last reported.
  Vec2 PointerPosition(int button) const;
  Vec2 PointerFraction(int button) const;
  /// Where one pointer button was reported this frame, in view pixels, in the order the events
  /// came (its press, moves, its release); when it went down this frame the path begins at the
  /// press, so PointerPath(b).front() is where it went down. Empty when it was not reported.
  std::vector<Vec2> PointerPath(int button) const;

  /// Where the mouse was last seen with no button held (HOVER), in view pixels; nothing before
  /// any such report, once it has left the view, or on a touch-only device. Presses do not
  /// move it.
  std::optional<Vec2> HoverPosition() const;

  /// Keys by the names of InputEvent::key.
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  /// Escape stands for the phone's back button.
  bool BackPressed() const { return GetKeyDown("Escape"); }
  /// Takes this frame's press of `key` from every later reader: a view in front that used it
  /// (the key still reads as held).
  void ConsumeKeyDown(std::string_view key);

  /// Starts keeping applied events (dropping any kept before).
  void StartRecording();
  void StopRecording() { recording_ = false; }
  bool IsRecording() const { return recording_; }
  const std::vector<InputEvent>& Recorded() const { return recorded_; }

  void OnFrameBegin() override;

 private:
  struct Pointer {
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
    bool changed = false;
    Vec2 position;
    std::vector<Vec2> path;  // this frame's positions, fractions
  };

  bool WouldTransitionTwice(const InputEvent& event) const;
  void Apply(const InputEvent& event);
  void ApplyKey(const InputEvent& event);
  bool KeyIn(const std::vector<std::string>& keys, std::string_view key) const;
  Vec2 ToPixels(Vec2 fraction) const { return {fraction.x * viewSize_.x, fraction.y * viewSize_.y}; }
  static bool ValidButton(int button) { return button >= 0 && button < kPointers; }

  Runtime& runtime_;
  Vec2 viewSize_{1080.0f, 1920.0f};
  std::int64_t frame_ = -1;
  std::deque<InputEvent> ready_;      // due now, in push order
  std::deque<InputEvent> scheduled_;  // for a later frame, in push order
  std::array<Pointer, kPointers> pointers_{};
  int lastPointer_ = 0;
  std::optional<Vec2> hover_;  // fraction
  std::vector<std::string> keysHeld_;
  std::vector<std::string> keysDown_;
  std::vector<std::string> keysUp_;
  std::vector<std::string> keysChanged_;  // keys that had a transition this frame
  bool recording_ = false;
  std::vector<InputEvent> recorded_;
};

}  // namespace engine
