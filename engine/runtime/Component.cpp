// Component: thin forwards to the owning object's runtime.
#include "engine/runtime/Component.h"

#include "engine/runtime/Runtime.h"

namespace engine {

// Passes a component's requests on to its owning object and that object's runtime. The accessors
// follow owner_ without a test, so the component must be attached before they are called.
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Runtime& Component::GetRuntime() const { return owner_->GetRuntime(); }
Time& Component::GetTime() const { return owner_->GetRuntime().GetTime(); }
Random& Component::GetRandom() const { return owner_->GetRuntime().GetRandom(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is already stored when the runtime is told, and an unchanged value never gets
  // this far.
  owner_->GetRuntime().RefreshComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return owner_->GetRuntime().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  // Another component's routine is not cancelled, but the caller's handle is reset either way.
  if (handle.State() && handle.State()->owner == this) {
    owner_->GetRuntime().CancelRoutine(*handle.State());
  }
  handle.Reset();
}

void Component::StopAllRoutines() { owner_->GetRuntime().StopRoutinesOf(this); }

}  // namespace engine
