// Routine: timed behaviour written as a C++20 coroutine that waits seconds, frames or conditions.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NONE, SCALED_SECONDS, UNSCALED_SECONDS, NEXT_FRAME, END_OF_FRAME, CONDITION, ROUTINE };
  Kind kind = Kind::NONE;
  double start = 0.0;     ///< clock value when the wait began
  double seconds = 0.0;   ///< for the two seconds kinds
  std::uint64_t frame = 0;  ///< frame in which the wait began
  std::function<bool()> until;  ///< CONDITION: resume once true
  std::shared_ptr<RoutineState> child;  ///< ROUTINE: resume once it is done
};

/// The return type of a routine body: `Routine Blink() { co_await WaitForSeconds(0.5f); }`.
/// Nothing runs until Component::StartRoutine takes it; it then runs at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Shared by the scheduler and every RoutineHandle.
struct RoutineState {
  Routine::Handle handle;
  const Component* owner = nullptr;
  bool done = false;
  bool running = false;     ///< on the stack right now: stopping it is deferred to its next wait
  bool cancelled = false;
};

/// A started routine: test whether it is still running, stop it, or co_await it from another.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const { return state_ && !state_->done; }
  const std::shared_ptr<RoutineState>& State() const { return state_; }
  void Reset() { state_.reset(); }

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

/// Waits until `seconds` of scaled time have passed: the routine continues on the first frame
/// on which the scaled clock has moved at least that far since the wait began. Frozen at time
/// scale 0.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// As WaitForSeconds, on the unscaled clock (runs on while paused).
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Continues in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Continues after this frame is drawn.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Continues on the first later frame on which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Continues on the first later frame on which the condition no longer holds.
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
