// Runtime: object ownership, the component lifecycle, deferred destruction, routines and the frame.
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor; routine waits reach the clock through it.
Runtime* g_current = nullptr;

// Clock comparisons forgive the rounding of summed frame times (60 frames of 1/60 s may add up
// to a hair under one second).
constexpr double kClockSlack = 1e-6;

}  // namespace

Runtime::Runtime() : scenes_(*this) {
  assert(!g_current && "one Runtime at a time");
  g_current = this;
}

Runtime::~Runtime() {
  // Set before the teardown starts, while g_current is cleared last, so code that runs in between
  // can still call Current().
  quitting_ = true;
  scenes_.DestroyAll();
  // Objects never placed in a scene cannot exist, but be thorough about routines.
  for (auto& state : routines_) CancelRoutine(*state);
  routines_.clear();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  assert(g_current && "no Runtime alive");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* object = owned.get();
  // objects_ owns the object; parent and scene lists hold plain pointers. Moving an object between
  // those lists leaves its lifetime alone, and erasing it from objects_ frees it.
  objects_.emplace(object, std::move(owned));
  // A null or dead parent puts the object among the roots of the default scene, so the result may
  // not be a child of the parent passed in.
  if (parent && parent->IsAlive()) {
    object->parent_ = parent;
    object->scene_ = parent->scene_;
    parent->children_.push_back(object);
    object->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    Scene* scene = scenes_.DefaultScene();
    object->scene_ = scene;
    scene->roots_.push_back(object);
  }
  return object;
}

// Builds the tree inside BeginBuild and EndBuild, which hold back Awake and OnEnable. The root's
// pose is set before that, so those callbacks see it. An empty template gives nullptr.
GameObject* Runtime::Instantiate(const Template& tpl, Vec3 position, Quat rotation, GameObject* parent) {
  if (tpl.IsEmpty()) return nullptr;
  BeginBuild();
  GameObject* root = CreateObject(tpl.Name(), parent);
  root->GetTransform().SetPosition(position);
  root->GetTransform().SetRotation(rotation);
  tpl.Build(*root);
  EndBuild();
  return root;
}

void Runtime::EndBuild() {
  assert(buildDepth_ > 0);
  // Builds nest: an inner EndBuild just lowers the depth, and the outermost one delivers the
  // callbacks.
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable only once the whole tree exists, so a component may look up its
  // siblings and children in Awake.
  while (!deferredRefresh_.empty()) {
    // The batch is moved out because callbacks may queue more components; the outer loop picks
    // those up.
    std::vector<Component*> batch = std::move(deferredRefresh_);
    deferredRefresh_.clear();
    // Handles, not raw pointers: an Awake may destroy a component later in the batch, which then
    // reads as absent and is skipped.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& ref : refs) {
      if (Component* c = ref.Get()) RefreshComponent(c);
    }
  }
}

void Runtime::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = &owner;
  c->registryIndex_ = registry_.size();
  registry_.push_back(c);
  owner.components_.push_back(std::move(component));
  // A component added to a dead object is dead from the start: it gets no Awake and is freed along
  // with its owner.
  if (!owner.IsAlive()) {
    c->MarkDead();
    return;
  }
  if (buildDepth_ > 0) {
    deferredRefresh_.push_back(c);
  } else {
    RefreshComponent(c);
  }
}

// Brings the callbacks a component has received into line with its flags, and does nothing when
// they already agree. Flags are set before the matching callback, so a nested call from inside it
// does not deliver it twice. An inactive object delays Awake; a disabled component on an active
// object still gets Awake, but no OnEnable.
void Runtime::RefreshComponent(Component* c) {
  if (!c->IsAlive() || buildDepth_ > 0) {
    if (c->IsAlive() && buildDepth_ > 0) deferredRefresh_.push_back(c);
    return;
  }
  GameObject& object = *c->owner_;
  if (!object.activeInHierarchy_) {
    if (c->enableDelivered_) {
      c->enableDelivered_ = false;
      c->OnDisable();
    }
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or deactivated its object, in which case OnEnable
    // must not follow.
    if (!c->IsAlive() || !object.activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enableDelivered_) {
    c->enableDelivered_ = true;
    // startQueued_ keeps a component that is disabled and re-enabled before its Start from being
    // queued twice.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.emplace_back(c);
    }
    c->OnEnable();
  } else if (!c->enabled_ && c->enableDelivered_) {
    c->enableDelivered_ = false;
    c->OnDisable();
  }
}

// Flips the object's own flag, then updates the subtree. Under an inactive parent the effective
// state stays false, so no callback runs until the parent becomes active.
void Runtime::SetObjectActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active || !object.IsAlive()) return;
  object.activeSelf_ = active;
  const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
  // Collected first and notified afterwards, so callbacks see the whole subtree in its new state.
  // Handles cover components destroyed by an earlier callback.
  std::vector<Ref<Component>> changed;
  UpdateActiveInHierarchy(object, parentActive, changed);
  for (auto& ref : changed) {
    Component* c = ref.Get();
    if (!c) continue;
    // Deactivation ends the routines for good; activating the object again does not resume them.
    if (!c->owner_->activeInHierarchy_) StopRoutinesOf(c);
    RefreshComponent(c);
  }
}

void Runtime::UpdateActiveInHierarchy(GameObject& object, bool parentActive,
                                      std::vector<Ref<Component>>& changed) {
  const bool now = parentActive && object.activeSelf_;
  // An unchanged state ends the walk, since nothing below can change either. If a child is itself
  // switched off, activating its parent leaves the child and its descendants as they were.
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  for (const auto& c : object.components_) changed.emplace_back(c.get());
  for (GameObject* child : object.children_) UpdateActiveInHierarchy(*child, now, changed);
}

void Runtime::SetSceneRecursive(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (GameObject* child : object.children_) SetSceneRecursive(*child, scene);
}

void Runtime::ReparentObject(GameObject& object, GameObject* parent, bool worldPositionStays) {
  if (object.parent_ == parent || !object.IsAlive()) return;
  // Walks up from the new parent, starting with the parent itself, so parenting an object to
  // itself is refused too. A cycle would make the recursive walks over children endless.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == &object) {
      Log::Warning("Cannot parent an object under its own descendant");
      return;
    }
  }
  Transform& t = object.transform_;
  // The pose is read before the links change and written back afterwards, because the same local
  // values mean another place under another parent.
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();

  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
  } else if (object.scene_) {
    std::erase(object.scene_->roots_, &object);
  }
  object.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&object);
    SetSceneRecursive(object, parent->scene_);
  } else {
    // A detached object stays in its current scene and becomes one of its roots.
    Scene* scene = object.scene_ ? object.scene_ : scenes_.DefaultScene();
    scene->roots_.push_back(&object);
    SetSceneRecursive(object, scene);
  }
  if (worldPositionStays) {
    t.SetPosition(position);
    t.SetRotation(rotation);
  }
  std::vector<Ref<Component>> changed;
  // The new parent may differ in activity, so a move can trigger OnEnable or OnDisable and stop
  // routines, just as SetObjectActive does.
  UpdateActiveInHierarchy(object, !parent || parent->activeInHierarchy_, changed);
  for (auto& ref : changed) {
    Component* c = ref.Get();
    if (!c) continue;
    if (!c->owner_->activeInHierarchy_) StopRoutinesOf(c);
    RefreshComponent(c);
  }
}

// Searches scene by scene and root by root, testing a root's own name before its descendants. A
// dead or inactive root is skipped with its whole subtree.
GameObject* Runtime::FindObject(const std::string& name) const {
  for (Scene* scene : scenes_.LoadedScenes()) {
    for (GameObject* root : scene->RootObjects()) {
      if (!root->IsAlive() || !root->ActiveInHierarchy()) continue;
      if (root->Name() == name) return root;
      if (GameObject* found = root->FindInDescendants(name); found && found->ActiveInHierarchy()) {
        return found;
      }
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Destruction: marked now, carried out at the end of the frame.

void Runtime::MarkDeadRecursive(GameObject& object) {
  // Handles to the object read as absent from here on, though its memory stays until
  // FlushDestroyed. Routines are stopped now, so none resumes for a dead component.
  object.MarkDead();
  for (const auto& c : object.components_) {
    if (c->IsAlive()) {
      c->MarkDead();
      StopRoutinesOf(c.get());
    }
  }
  for (GameObject* child : object.children_) {
    // A child that is already dead had its subtree marked by its own destruction.
    if (child->IsAlive()) MarkDeadRecursive(*child);
  }
}

void Runtime::Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  MarkDeadRecursive(*object);
  // The top object alone is queued; FinalizeObject gathers its descendants. The liveness test
  // above makes a repeated Destroy harmless.
  pendingDestroyObjects_.push_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  component->MarkDead();
  StopRoutinesOf(component);
  pendingDestroyComponents_.push_back(component);
}

// Sends the closing callbacks: OnDisable if OnEnable was the last one delivered, then OnDestroy if
// Awake ever ran. A component that was never awake goes without either.
void Runtime::FinalizeComponent(Component* c, bool eraseFromOwner) {
  if (c->enableDelivered_) {
    c->enableDelivered_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
    // The slot is emptied, not erased, so the other components keep their indices and a pass
    // running over the registry does not skip any. CompactRegistry closes the gap later.
    registry_[c->registryIndex_] = nullptr;
    registryHasHoles_ = true;
  }
  // Both queues hold raw pointers, so the component must leave them before it is freed. This is
  // also what lets FlushDestroyed move on to the next entry.
  std::erase(pendingDestroyComponents_, c);
  std::erase(deferredRefresh_, c);
  // Erasing frees the component. FinalizeObject passes false because it is indexing this same
  // list.
  if (eraseFromOwner) {
    auto& list = c->owner_->components_;
    std::erase_if(list, [c](const auto& p) { return p.get() == c; });
  }
}

void Runtime::FinalizeObject(GameObject* object) {
  // Callbacks first for the whole subtree, while every object is still in place.
  std::vector<GameObject*> subtree{object};
  // Breadth-first, by index because the vector grows. With A holding B and C, and B holding D, the
  // order is A, B, C, D: callbacks run in that order and deletion in reverse.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
  }
  for (GameObject* o : subtree) {
    // The count is fixed up front, so components added by these callbacks are not visited; the
    // second bound covers a list that shrinks.
    const std::size_t count = o->components_.size();
    for (std::size_t i = 0; i < count && i < o->components_.size(); ++i) {
      FinalizeComponent(o->components_[i].get(), false);
    }
  }
  if (object->parent_) {
    std::erase(object->parent_->children_, object);
  } else if (object->scene_) {
    std::erase(object->scene_->roots_, object);
  }
  // Delete children before parents; components of objects created during OnDestroy under
  // this subtree are finalized too.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    // Children deleted earlier in this loop are still listed here as stale pointers. They are
    // compared by address and found in subtree, so they are not dereferenced.
    for (GameObject* late : o->children_) {
      if (std::find(subtree.begin(), subtree.end(), late) == subtree.end()) {
        MarkDeadRecursive(*late);
        // Cleared so that the nested call does not erase from o->children_ while this loop walks
        // it.
        late->parent_ = nullptr;
        FinalizeObject(late);
      }
    }
    // Components attached during the callbacks missed FinalizeComponent, so their registry slots
    // and queue entries are cleared here before the memory goes.
    for (const auto& c : o->components_) {
      if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c.get()) {
        registry_[c->registryIndex_] = nullptr;
        registryHasHoles_ = true;
      }
      std::erase(pendingDestroyComponents_, c.get());
      std::erase(deferredRefresh_, c.get());
    }
    // A descendant may have been destroyed separately before its ancestor; removing its entry
    // keeps it from being finalized again.
    std::erase(pendingDestroyObjects_, o);
    objects_.erase(o);
  }
}

// Runs until both queues are empty, since OnDisable and OnDestroy may destroy more. The front is
// read afresh on each turn because finalizing edits the queues, and waiting components go before
// the next object.
void Runtime::FlushDestroyed() {
  while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
    if (!pendingDestroyComponents_.empty()) {
      Component* c = pendingDestroyComponents_.front();
      FinalizeComponent(c, true);
      continue;
    }
    GameObject* object = pendingDestroyObjects_.front();
    if (objects_.count(object)) {
      FinalizeObject(object);
    } else {
      std::erase(pendingDestroyObjects_, object);
    }
  }
}

// Closes the gaps without changing the order and renumbers the rest: in [A, null, B], B moves from
// index 2 to 1. It must not run during a pass that indexes the registry.
void Runtime::CompactRegistry() {
  if (!registryHasHoles_) return;
  std::erase(registry_, nullptr);
  for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
  registryHasHoles_ = false;
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  // Takes the frame from routine, whose destructor would otherwise destroy it on return.
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  // A dead or inactive owner gets an empty handle, and the body does not run at all.
  if (!owner.IsAlive() || !owner.GetGameObject().ActiveInHierarchy()) {
    handle.destroy();
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->owner = &owner;
  // Listed before the first resume, so that StopRoutinesOf finds the routine if its opening
  // stretch destroys or deactivates the owner.
  routines_.push_back(state);
  ResumeRoutine(state);
  return RoutineHandle(state);
}

void Runtime::CancelRoutine(RoutineState& state) {
  if (state.done) return;
  // Set at once, even if the frame is destroyed later, so IsRunning turns false and a routine
  // waiting on this one can continue.
  state.done = true;
  // Destroying a coroutine that is not suspended is undefined behaviour, so ResumeRoutine does it
  // once control comes back.
  if (state.running) {
    state.cancelled = true;  // destroyed as soon as it suspends
    return;
  }
  if (state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
}

void Runtime::StopRoutinesOf(const Component* owner) {
  for (const auto& state : routines_) {
    if (state->owner == owner && !state->done) CancelRoutine(*state);
  }
}

void Runtime::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
  state->running = true;
  state->handle.resume();
  state->running = false;
  // The body has either finished or been stopped while it ran. The final suspend keeps the frame
  // in existence, which makes done() valid here and leaves destroying it to this code.
  if (state->cancelled || state->handle.done()) {
    state->done = true;
    state->handle.destroy();
    state->handle = {};
  }
}

bool Runtime::WaitIsOver(const RoutineWait& wait, RoutinePhase phase) const {
  using Kind = RoutineWait::Kind;
  // No frame test here: a wait begun during Update ends in the same frame, after drawing.
  if (wait.kind == Kind::END_OF_FRAME) return phase == RoutinePhase::END_OF_FRAME;
  if (phase != RoutinePhase::FRAME) return false;
  // Keeps a wait begun in Start or Update from ending in the same frame's routine phase: NextFrame
  // awaited in frame 10 resumes in frame 11, and a wait of zero seconds also takes a frame.
  const bool laterFrame = time_.FrameCount() > wait.frame;
  switch (wait.kind) {
    case Kind::NONE:
    case Kind::NEXT_FRAME:
      return laterFrame;
    case Kind::SCALED_SECONDS:
      // With start 2.0, seconds 0.5 and a clock at 2.4999995, the slack lifts the elapsed time to
      // 0.5000005 and the wait ends.
      return laterFrame && time_.Now() - wait.start + kClockSlack >= wait.seconds;
    case Kind::UNSCALED_SECONDS:
      return laterFrame && time_.UnscaledNow() - wait.start + kClockSlack >= wait.seconds;
    case Kind::CONDITION:
      return laterFrame && (!wait.until || wait.until());
    case Kind::ROUTINE:
      // No later frame is needed: a waiter listed after its child resumes in the same pass, one
      // listed before it in the next frame.
      return !wait.child || wait.child->done;
    case Kind::END_OF_FRAME:
      return false;
  }
  return false;
}

void Runtime::ResumeRoutines(RoutinePhase phase) {
  // Resumed routines may start others and grow routines_, so the pass walks a copy. Routines
  // stopped during the pass are caught by the done test.
  const std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
  for (const auto& state : snapshot) {
    if (state->done || state->running) continue;
    if (WaitIsOver(state->handle.promise().wait, phase)) ResumeRoutine(state);
  }
  std::erase_if(routines_, [](const auto& s) { return s->done; });
}

// ---------------------------------------------------------------------------------------------
// The frame

void Runtime::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    // A Start may create components that queue their own Start; the outer loop runs those in the
    // same call.
    std::vector<Ref<Component>> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even if Start is skipped below; otherwise RefreshComponent would not queue the
      // component again.
      c->startQueued_ = false;
      if (c->started_ || !c->IsActiveAndEnabled()) continue;  // queued again when re-enabled
      c->started_ = true;
      c->Start();
    }
  }
}

template <class F>
void Runtime::ForEachRunning(F&& call) {
  // Indexing (not iterators): components added during the pass may grow the registry; they
  // have not started, so they are skipped until the next pass anyway.
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) call(*c);
  }
}

// Subsystems are called in the order they were added, and adding one twice has no effect. The list
// does not own them, so one must be removed before it is deleted.
void Runtime::AddSubsystem(Subsystem* subsystem) {
  if (std::find(subsystems_.begin(), subsystems_.end(), subsystem) == subsystems_.end()) {
    subsystems_.push_back(subsystem);
  }
}

void Runtime::RemoveSubsystem(Subsystem* subsystem) { std::erase(subsystems_, subsystem); }

// One frame, in this order:
//   1. input       subsystems read device or injected input (OnFrameBegin)
//   2. physics     zero or more fixed steps from the accumulated scaled time; each step runs
//                  pending Starts, every FixedUpdate, then the physics subsystem's step, which
//                  steps the world and hands out contact notifications
//   3. update      pending Starts, then every Update
//   4. routines    routines waiting on frames, seconds, conditions or other routines
//   5. late        every LateUpdate
//   6. draw        subsystems draw (OnDraw)
//   7. end of frame  routines waiting for the end of the frame
//   8. cleanup     deferred destroys, then queued scene loads and unloads, then OnFrameEnd
void Runtime::Frame(double seconds) {
  Time& t = time_;
  ++t.frameCount_;
  // Negative time counts as zero, and a long stall is cut to maximumDeltaTime_, which also limits
  // how many fixed steps follow. Both clocks advance from this clamped value.
  const double frame = std::clamp(seconds, 0.0, static_cast<double>(t.maximumDeltaTime_));
  t.unscaledDeltaTime_ = static_cast<float>(frame);
  t.unscaledTime_ += frame;
  const double scaled = frame * t.timeScale_;
  t.deltaTime_ = static_cast<float>(scaled);
  t.time_ += scaled;

  // 1. input
  for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->OnFrameBegin();

  // 2. physics
  t.fixedAccumulator_ += scaled;
  const double step = t.fixedDeltaTime_;
  // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over to the
  // next frame. The tolerance admits a step that rounding left just short. The step must be
  // positive for the loop to end.
  while (t.fixedAccumulator_ + 1e-9 >= step) {
    t.fixedAccumulator_ -= step;
    t.fixedTime_ += step;
    t.inFixedStep_ = true;
    RunPendingStarts();
    ForEachRunning([](Component& c) { c.FixedUpdate(); });
    // The subsystem list is copied so that a callback may add or remove subsystems without
    // disturbing the loop.
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->OnPhysicsStep(static_cast<float>(step));
    t.inFixedStep_ = false;
  }
  // The tolerance can leave the remainder a hair below zero.
  if (t.fixedAccumulator_ < 0.0) t.fixedAccumulator_ = 0.0;

  // 3. update
  RunPendingStarts();
  ForEachRunning([](Component& c) { c.Update(); });

  // 4. routines
  ResumeRoutines(RoutinePhase::FRAME);

  // 5. late update
  ForEachRunning([](Component& c) { c.LateUpdate(); });

  // 6. draw
  for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->OnDraw();

  // 7. end of frame
  ResumeRoutines(RoutinePhase::END_OF_FRAME);

  // 8. cleanup
  FlushDestroyed();
  scenes_.ProcessRequests();
  // Processing the requests may mark more objects for destruction; they go in this frame too,
  // before the registry is compacted.
  FlushDestroyed();
  CompactRegistry();
  for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->OnFrameEnd();
}

// Unlike ForEachRunning this does not test started_, so an enabled component hears of a focus
// change before its Start.
void Runtime::NotifyFocus(bool hasFocus) {
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    if (c && c->IsActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
  }
}

void Runtime::NotifyQuit() {
  quitting_ = true;
  for (std::size_t i = 0; i < registry_.size(); ++i) {
    Component* c = registry_[i];
    // Disabled components are told too, as long as Awake has run. quitting_ is already set during
    // these callbacks, while quitRequested_ follows after them.
    if (c && c->IsAlive() && c->awoken_) c->OnApplicationQuit();
  }
  quitRequested_ = true;
}

}  // namespace engine
