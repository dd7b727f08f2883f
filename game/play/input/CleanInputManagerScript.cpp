// CleanInputManagerScript: pointer transitions, the two slot machines and the touch records they raise.
#include "game/play/input/CleanInputManagerScript.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/platform/GameService.h"
#include "engine/ui/UIRaycaster.h"
#include "game/core/MyConstants.h"
#include "game/core/MyUtils.h"
#include "game/play/common/PlayManagerInterface.h"

namespace game {

using TOUCH_TYPE = CleanInputManagerScript::TOUCH_TYPE;

// Turns pointer presses, paths and releases into tap and drag events, using two slots that run the
// same state table. In each Update the held touches first collect their new positions, then
// presses and releases change slot states, and last the slots advance and raise their events. A
// press or release therefore only sets a state; the event comes from the slot's own step later in
// that frame. Each slot has its own timer, touch-down position and stroke, but looks at the
// other's state so that only one of them drags. Conversions to the world and the test for UI under
// the finger are shared by both slots.
void CleanInputManagerScript::Start() {
  ChangeStateFinger1(TOUCH_TYPE::NONE);
  ChangeStateFinger2(TOUCH_TYPE::NONE);
  // The flag is not cleared on disable, so the hook is added once for the life of the object,
  // however often Start runs.
  if (!hookWired) {
    OnSimulatedConstantDrag.Add(this, &CleanInputManagerScript::InvokeATouchEventCall);
    hookWired = true;
  }
  // References that are already set are kept, and each missing one is filled separately. Without a
  // play manager they stay unset, and Test then finds UI only while the game service shows a view.
  if (playCanvas && uiEventSystem) return;
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  if (!playCanvas) playCanvas = playManager->Canvas();
  if (!uiEventSystem) {
    if (engine::GameObject* object = playManager->EventSystem()) uiEventSystem = object->GetComponent<engine::UIEventSystem>();
  }
}

void CleanInputManagerScript::Update() {
  // Must run before DetectTouch: a release moves the slot out of SET or DRAG, and the positions of
  // that last frame would then be neither tested against the tolerance nor reported.
  FollowStrokes();
  DetectTouch();
  // Slot 1 goes first, so when both slots pass the tolerance in the same frame, slot 1 becomes the
  // drag and slot 2 sees that and drops to NONE.
  OnUpdateFinger1();
  OnUpdateFinger2();
}

void CleanInputManagerScript::OnDisable() {
  // The strokes are left as they are too; the next press clears its stroke in BeginStroke, and the
  // DOWN step sets the timer back to zero.
  currentTouchTypeFinger1 = TOUCH_TYPE::NONE;
  currentTouchTypeFinger2 = TOUCH_TYPE::NONE;
}

// ---------------------------------------------------------------------------------------------
// Pointer transitions

void CleanInputManagerScript::DetectTouch() {
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (!input) return;
  const engine::Vec2 at = input->PointerPosition();
  if (input->GetButtonDown(0)) {
    FingerDown(at, 0);
  } else if (input->GetButtonUp(0)) {
    FingerUp(at, 0);
  } else if (!input->GetButton(0)) {
    // The second button counts only while the first is not held.
    if (input->GetButtonDown(1)) {
      FingerDown(at, 1);
    } else if (input->GetButtonUp(1)) {
      FingerUp(at, 1);
    }
  }
}

void CleanInputManagerScript::FingerDown(engine::Vec2 screenPosition, int fingerIndex) {
  if (considerOverGUI && IsFingerStartedOverGui(screenPosition)) return;
  if (currentTouchTypeFinger1 == TOUCH_TYPE::NONE) {
    // The button has to be stored before the state changes, because entering DOWN runs
    // BeginStroke, which reads the path of that button.
    strokeFinger1.button = fingerIndex;
    ChangeStateFinger1(TOUCH_TYPE::DOWN);
  } else if (currentTouchTypeFinger2 == TOUCH_TYPE::NONE) {
    strokeFinger2.button = fingerIndex;
    ChangeStateFinger2(TOUCH_TYPE::DOWN);
  }
}

void CleanInputManagerScript::FingerUp(engine::Vec2 /*screenPosition*/, int /*fingerIndex*/) {
  // Any lift ends every touch in progress, whichever finger it was.
  // A touch that went beyond the tolerance on its way up is a stroke, however quick.
  if (currentTouchTypeFinger1 == TOUCH_TYPE::DRAG) {
    ChangeStateFinger1(TOUCH_TYPE::DONE_DRAG);
  } else if (currentTouchTypeFinger1 == TOUCH_TYPE::SET) {
    // While slot 2 drags, movement in slot 1 is not tested and its release counts as a tap, which
    // keeps to one drag at a time.
    const bool stroke = currentTouchTypeFinger2 != TOUCH_TYPE::DRAG &&
                        StrokeMovedBeyondTolerance(touchDownPixelsFinger1, strokeFinger1);
    ChangeStateFinger1(stroke ? TOUCH_TYPE::DONE_DRAG : TOUCH_TYPE::TAP);
  }
  if (currentTouchTypeFinger2 == TOUCH_TYPE::DRAG) {
    ChangeStateFinger2(TOUCH_TYPE::DONE_DRAG);
  } else if (currentTouchTypeFinger2 == TOUCH_TYPE::SET) {
    // The block above may just have moved slot 1 to DONE_DRAG, so that state counts as dragging as
    // well. Two flicks released together thus give a DONE_DRAG from slot 1 and a TAP from slot 2.
    const bool stroke = currentTouchTypeFinger1 != TOUCH_TYPE::DRAG && currentTouchTypeFinger1 != TOUCH_TYPE::DONE_DRAG &&
                        StrokeMovedBeyondTolerance(touchDownPixelsFinger2, strokeFinger2);
    ChangeStateFinger2(stroke ? TOUCH_TYPE::DONE_DRAG : TOUCH_TYPE::TAP);
  }
}

// ---------------------------------------------------------------------------------------------
// Slots

void CleanInputManagerScript::ChangeStateFinger1(TOUCH_TYPE type) {
  // Stored before the entry rule runs, since the rule reads the field and may change it again.
  currentTouchTypeFinger1 = type;
  OnStateChangedFinger1();
}

void CleanInputManagerScript::ChangeStateFinger2(TOUCH_TYPE type) {
  currentTouchTypeFinger2 = type;
  OnStateChangedFinger2();
}

void CleanInputManagerScript::OnStateChangedFinger1() {
  if (currentTouchTypeFinger1 == TOUCH_TYPE::UP) {
    // Calls back into ChangeStateFinger1 once; NONE matches neither branch, so the recursion ends
    // there.
    ChangeStateFinger1(TOUCH_TYPE::NONE);
  } else if (currentTouchTypeFinger1 == TOUCH_TYPE::DOWN) {
    // Pixels come first because the world point is converted from them. The tolerance is measured
    // from the pixels, not from the world point.
    touchDownPixelsFinger1 = BeginStroke(strokeFinger1);
    touchDownPointFinger1 = ScreenToWorld(touchDownPixelsFinger1);
  }
}

void CleanInputManagerScript::OnStateChangedFinger2() {
  if (currentTouchTypeFinger2 == TOUCH_TYPE::UP) {
    ChangeStateFinger2(TOUCH_TYPE::NONE);
  } else if (currentTouchTypeFinger2 == TOUCH_TYPE::DOWN) {
    touchDownPixelsFinger2 = BeginStroke(strokeFinger2);
    touchDownPointFinger2 = ScreenToWorld(touchDownPixelsFinger2);
  }
}

void CleanInputManagerScript::OnUpdateFinger1() {
  // The timer and stroke go in by reference and are updated in place, while both states are copies
  // taken at the moment of the call.
  OnUpdateFinger(currentTouchTypeFinger1, tapTimerFinger1, touchDownPixelsFinger1, strokeFinger1, currentTouchTypeFinger2,
                 &CleanInputManagerScript::ChangeStateFinger1);
}

void CleanInputManagerScript::OnUpdateFinger2() {
  OnUpdateFinger(currentTouchTypeFinger2, tapTimerFinger2, touchDownPixelsFinger2, strokeFinger2, currentTouchTypeFinger1,
                 &CleanInputManagerScript::ChangeStateFinger2);
}

void CleanInputManagerScript::OnUpdateFinger(TOUCH_TYPE state, float& timer, engine::Vec2 touchDownPixels, Stroke& stroke,
                                             TOUCH_TYPE other, void (CleanInputManagerScript::*change)(TOUCH_TYPE)) {
  // Since `state` is a copy, a change made below takes effect only at the next update, one step
  // per frame. A press in frame 1 moves to SET, frames 2 and 3 of 0.016 s each add to the timer,
  // and a release in frame 4 reports a tap held for 0.032 s.
  switch (state) {
    case TOUCH_TYPE::DOWN:
      timer = 0.0f;
      (this->*change)(TOUCH_TYPE::SET);
      break;
    case TOUCH_TYPE::SET: {
      timer += GetTime().DeltaTime();
      // Becoming a drag raises nothing yet: the first DRAG event comes in the next update, and the
      // points gathered so far wait in the stroke until then.
      if (StrokeMovedBeyondTolerance(touchDownPixels, stroke)) {
        (this->*change)(other == TOUCH_TYPE::DRAG ? TOUCH_TYPE::NONE : TOUCH_TYPE::DRAG);
      }
      break;
    }
    case TOUCH_TYPE::TAP:
      // The tap is reported where the pointer is now, not where it went down. Listeners run while
      // the slot is still TAP, and it is freed only afterwards.
      InvokeATouchEventCall(ScreenToWorld(PointerPixels()), TOUCH_TYPE::TAP, timer);
      (this->*change)(TOUCH_TYPE::NONE);
      break;
    case TOUCH_TYPE::DRAG:
      RaiseDrag(TOUCH_TYPE::DRAG, timer, touchDownPixels, stroke);
      break;
    case TOUCH_TYPE::DONE_DRAG:
      // A flick arrives here straight from SET with its touch-down point unreported, so this
      // single event carries its whole path.
      RaiseDrag(TOUCH_TYPE::DONE_DRAG, timer, touchDownPixels, stroke);
      (this->*change)(TOUCH_TYPE::NONE);
      break;
    case TOUCH_TYPE::UP:  // never stays: entering it falls through to NONE
    case TOUCH_TYPE::NONE:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Events

engine::Vec2 CleanInputManagerScript::BeginStroke(Stroke& stroke) {
  // Drops whatever an earlier touch left behind, such as points of a tap, which are never
  // reported.
  stroke.pending.clear();
  stroke.downReported = false;
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (!input || !input->GetButtonDown(stroke.button)) return PointerPixels();
  // The press itself, not where the pointer ended the frame: a fast stroke has moved on.
  const std::vector<engine::Vec2> path = input->PointerPath(stroke.button);
  // Guards the two lines below, which need at least one element.
  if (path.empty()) return PointerPixels();
  // The first position becomes the touch-down point and the others wait as pending: a path A, B, C
  // returns A and keeps B and C. A stays out of the list because RaiseDrag adds the touch-down
  // point itself.
  stroke.pending.assign(path.begin() + 1, path.end());
  return path.front();
}

void CleanInputManagerScript::FollowStrokes() {
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (!input) return;
  const auto follow = [input](TOUCH_TYPE state, Stroke& stroke) {
    if (state != TOUCH_TYPE::SET && state != TOUCH_TYPE::DRAG) return;
    const std::vector<engine::Vec2> path = input->PointerPath(stroke.button);
    // Appended rather than replaced, because a held touch keeps all its points until RaiseDrag
    // clears them. Should it turn into a drag later, the slow start of the movement is still in
    // the path.
    stroke.pending.insert(stroke.pending.end(), path.begin(), path.end());
  };
  follow(currentTouchTypeFinger1, strokeFinger1);
  follow(currentTouchTypeFinger2, strokeFinger2);
}

void CleanInputManagerScript::RaiseDrag(TOUCH_TYPE type, float time, engine::Vec2 touchDownPixels, Stroke& stroke) {
  // Every point with the camera of now, so the whole path keeps the shape it had on the glass.
  std::vector<engine::Vec3> path;
  path.reserve(stroke.pending.size() + 1);
  // Only the first drag event of a touch starts with the touch-down point; later ones continue
  // from the points already sent.
  if (!stroke.downReported) path.push_back(ScreenToWorld(touchDownPixels));
  for (const engine::Vec2& pixels : stroke.pending) path.push_back(ScreenToWorld(pixels));
  // Raise sets the depth of the event position only, so the path points get theirs here.
  for (engine::Vec3& point : path) point.z = distanceFromCamera;
  // Cleared whether or not anyone listens. A listener that joins in the middle of a drag receives
  // only the points from then on.
  stroke.pending.clear();
  stroke.downReported = true;
  Raise(ScreenToWorld(PointerPixels()), type, time, std::move(path));
}

void CleanInputManagerScript::InvokeATouchEventCall(engine::Vec3 position, TOUCH_TYPE type, float time) {
  Raise(position, type, time, {});
}

void CleanInputManagerScript::Raise(engine::Vec3 position, TOUCH_TYPE type, float time, std::vector<engine::Vec3> path) {
  position.z = distanceFromCamera;
  // Leaving here also saves the tap query when nobody would receive its result.
  if (!OnTouchEvent.HasHandlers()) return;
  std::vector<std::string> tags;
  std::vector<engine::Ref<engine::GameObject>> objects;
  // Only a tap looks for objects; both lists stay empty for drags.
  if (type == TOUCH_TYPE::TAP) InputManagerScript::CastTapRay(position.XY(), tapRaycastDistance, tags, objects);
  // With the default cap of 0.25, a touch held for 0.4 s reports 0.25 and one held for 0.1 s
  // reports 0.1.
  MyTouchEventInfo info(position, type, std::move(tags), std::move(objects), std::min(time, tapTimeMaxThreshold));
  info.SetDragPath(std::move(path));
  OnTouchEvent.Raise(info);
}

// ---------------------------------------------------------------------------------------------
// The user interface and the camera

bool CleanInputManagerScript::IsFingerOverGui(engine::Vec2 screenPosition) const { return Test(screenPosition); }

// Remembers nothing about where a touch began: it gives the same answer as IsFingerOverGui, and
// means "started" only because FingerDown asks at the moment of the press.
bool CleanInputManagerScript::IsFingerStartedOverGui(engine::Vec2 screenPosition) const {
  return Test(screenPosition);
}

bool CleanInputManagerScript::Test(engine::Vec2 screenPosition) const {
  // The game service's own views cover the whole view while they are up.
  if (const engine::GameService* services = GetRuntime().GetService<engine::GameService>();
      services && services->IsShowingView()) {
    return true;
  }
  // Each screen is a canvas of its own under the play canvas, so every ray caster of that tree
  // is asked, not only the play canvas's own.
  if (const engine::GameObject* canvas = playCanvas.Get()) {
    for (const engine::UIRaycaster* raycaster : canvas->GetComponentsInChildren<engine::UIRaycaster>()) {
      if (engine::UIRaycaster::AnyTagged(raycaster->Raycast(screenPosition), MyConstants::TAG_UI_TAP_CONSIDERED)) {
        return true;
      }
    }
    // A play canvas that is set decides alone; the event system below is asked only when there is
    // no canvas.
    return false;
  }
  if (const engine::UIEventSystem* events = uiEventSystem.Get()) {
    return events->IsOverTagged(screenPosition, MyConstants::TAG_UI_TAP_CONSIDERED);
  }
  // With no UI to ask, touches are let through.
  return false;
}

engine::Vec2 CleanInputManagerScript::PointerPixels() const {
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  return input ? input->PointerPosition() : engine::Vec2{};
}

bool CleanInputManagerScript::MovedBeyondTolerance(engine::Vec2 touchDownPixels) const {
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (!input) return false;
  // On the glass, not in the world: the follow camera moves the world under a still finger.
  // Strictly beyond the tolerance: a touch exactly that far is still a hold.
  const engine::Vec2 moved = input->PointerPosition() - touchDownPixels;
  // The distance counts in any direction. On a view 1080 pixels high the default 0.01 gives 10.8
  // pixels, so a move of 10 is still a hold and a move of 11 is beyond it.
  return moved.Length() > maxDragToleranceViewHeights * input->ViewSize().y;
}

bool CleanInputManagerScript::StrokeMovedBeyondTolerance(engine::Vec2 touchDownPixels, const Stroke& stroke) const {
  if (MovedBeyondTolerance(touchDownPixels)) return true;
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (!input) return false;
  const float tolerance = maxDragToleranceViewHeights * input->ViewSize().y;
  // Catches a finger that went out and came back between two frames. With a tolerance of 10.8,
  // touch-down at (100, 100), a pending point at (130, 100) and the pointer back at (101, 100),
  // the pointer is only 1 away but the pending point is 30 away, so the touch has moved.
  return std::any_of(stroke.pending.begin(), stroke.pending.end(),
                     [&](engine::Vec2 at) { return (at - touchDownPixels).Length() > tolerance; });
}

engine::Vec3 CleanInputManagerScript::ScreenToWorld(engine::Vec2 screenPosition) const {
  const engine::Camera* camera = MyUtils::GetCamera();
  if (!camera) {
    // Conversions happen for every point of a path, so the warning is logged once per object; the
    // flag is mutable because this method is const.
    if (!warnedNoCamera) engine::Log::Warning("CleanInputManager: no game camera to convert touches with");
    warnedNoCamera = true;
    // Callers do not check for this case: the event still goes out, with a default position whose
    // z is then set to distanceFromCamera.
    return {};
  }
  // On the drawing plane: for the game's orthographic cameras any depth gives the same x and y,
  // and a perspective camera still lands where the finger points.
  return camera->ScreenToWorldOnPlane(screenPosition, distanceFromCamera);
}

}  // namespace game
