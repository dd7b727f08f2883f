// Routine: each awaitable records its wait in the promise; the runtime decides when it is over.
#include "engine/runtime/Routine.h"

#include <exception>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Stamps the wait with the current frame and, for the two seconds kinds, the matching clock, then
// stores it in the promise, where Runtime::ResumeRoutines reads it. Needs a live Runtime.
void Record(Routine::Handle h, RoutineWait wait) {
  const Time& time = Runtime::Current().GetTime();
  wait.frame = time.FrameCount();
  if (wait.kind == RoutineWait::Kind::SCALED_SECONDS) wait.start = time.Now();
  if (wait.kind == RoutineWait::Kind::UNSCALED_SECONDS) wait.start = time.UnscaledNow();
  h.promise().wait = std::move(wait);
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  // Errors are values in this game; an exception escaping a routine is a bug worth stopping on.
  Log::Warning("A routine ended with an exception");
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this test a self-move would destroy the frame and then keep a handle to it.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

// Frees the frame of a routine that was not handed over. Release empties the handle, so a frame
// the scheduler owns is not destroyed twice.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::ROUTINE;
  // Sharing the state keeps the done flag readable even if the awaited handle is dropped during
  // the wait.
  wait.child = state_;
  Record(h, std::move(wait));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::SCALED_SECONDS;
  wait.seconds = seconds;
  Record(h, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::UNSCALED_SECONDS;
  wait.seconds = seconds;
  Record(h, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::NEXT_FRAME;
  Record(h, std::move(wait));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::END_OF_FRAME;
  Record(h, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::CONDITION;
  wait.until = condition;
  Record(h, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::CONDITION;
  // Negated here so that WaitIsOver needs a single rule for CONDITION: resume once the function
  // returns true.
  wait.until = [c = condition] { return !c(); };
  Record(h, std::move(wait));
}

}  // namespace engine
