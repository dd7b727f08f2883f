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
#include "engine/ui/UIRaycaster.h"
#include "game/core/MyConstants.h"
#include "game/core/MyUtils.h"
#include "game/play/common/PlayManagerInterface.h"

namespace game {

using TOUCH_TYPE = CleanInputManagerScript::TOUCH_TYPE;

void CleanInputManagerScript::Start() {
  ChangeStateFinger1(TOUCH_TYPE::NONE);
  ChangeStateFinger2(TOUCH_TYPE::NONE);
  if (!hookWired) {
    OnSimulatedConstantDrag.Add(this, &CleanInputManagerScript::InvokeATouchEventCall);
    hookWired = true;
  }
  if (playCanvas && uiEventSystem) return;
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  if (!playCanvas) playCanvas = playManager->Canvas();
  if (!uiEventSystem) {
    if (engine::GameObject* object = playManager->EventSystem()) uiEventSystem = object->GetComponent<engine::UIEventSystem>();
  }
}

void CleanInputManagerScript::Update() {
  DetectTouch();
  OnUpdateFinger1();
  OnUpdateFinger2();
}

void CleanInputManagerScript::OnDisable() {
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

void CleanInputManagerScript::FingerDown(engine::Vec2 screenPosition, int /*fingerIndex*/) {
  if (considerOverGUI && IsFingerStartedOverGui(screenPosition)) return;
  if (currentTouchTypeFinger1 == TOUCH_TYPE::NONE) {
    ChangeStateFinger1(TOUCH_TYPE::DOWN);
  } else if (currentTouchTypeFinger2 == TOUCH_TYPE::NONE) {
    ChangeStateFinger2(TOUCH_TYPE::DOWN);
  }
}

void CleanInputManagerScript::FingerUp(engine::Vec2 /*screenPosition*/, int /*fingerIndex*/) {
  // Any lift ends every touch in progress, whichever finger it was.
  if (currentTouchTypeFinger1 == TOUCH_TYPE::DRAG) {
    ChangeStateFinger1(TOUCH_TYPE::DONE_DRAG);
  } else if (currentTouchTypeFinger1 == TOUCH_TYPE::SET) {
    ChangeStateFinger1(TOUCH_TYPE::TAP);
  }
  if (currentTouchTypeFinger2 == TOUCH_TYPE::DRAG) {
    ChangeStateFinger2(TOUCH_TYPE::DONE_DRAG);
  } else if (currentTouchTypeFinger2 == TOUCH_TYPE::SET) {
    ChangeStateFinger2(TOUCH_TYPE::TAP);
  }
}

// ---------------------------------------------------------------------------------------------
// Slots

void CleanInputManagerScript::ChangeStateFinger1(TOUCH_TYPE type) {
  currentTouchTypeFinger1 = type;
  OnStateChangedFinger1();
}

void CleanInputManagerScript::ChangeStateFinger2(TOUCH_TYPE type) {
  currentTouchTypeFinger2 = type;
  OnStateChangedFinger2();
}

void CleanInputManagerScript::OnStateChangedFinger1() {
  if (currentTouchTypeFinger1 == TOUCH_TYPE::UP) {
    ChangeStateFinger1(TOUCH_TYPE::NONE);
  } else if (currentTouchTypeFinger1 == TOUCH_TYPE::DOWN) {
    touchDownPixelsFinger1 = PointerPixels();
    touchDownPointFinger1 = ScreenToWorld(touchDownPixelsFinger1);
  }
}

void CleanInputManagerScript::OnStateChangedFinger2() {
  if (currentTouchTypeFinger2 == TOUCH_TYPE::UP) {
    ChangeStateFinger2(TOUCH_TYPE::NONE);
  } else if (currentTouchTypeFinger2 == TOUCH_TYPE::DOWN) {
    touchDownPixelsFinger2 = PointerPixels();
    touchDownPointFinger2 = ScreenToWorld(touchDownPixelsFinger2);
  }
}

void CleanInputManagerScript::OnUpdateFinger1() {
  OnUpdateFinger(currentTouchTypeFinger1, tapTimerFinger1, touchDownPixelsFinger1, currentTouchTypeFinger2,
                 &CleanInputManagerScript::ChangeStateFinger1);
}

void CleanInputManagerScript::OnUpdateFinger2() {
  OnUpdateFinger(currentTouchTypeFinger2, tapTimerFinger2, touchDownPixelsFinger2, currentTouchTypeFinger1,
                 &CleanInputManagerScript::ChangeStateFinger2);
}

void CleanInputManagerScript::OnUpdateFinger(TOUCH_TYPE state, float& timer, engine::Vec2 touchDownPixels,
                                             TOUCH_TYPE other, void (CleanInputManagerScript::*change)(TOUCH_TYPE)) {
  switch (state) {
    case TOUCH_TYPE::DOWN:
      timer = 0.0f;
      (this->*change)(TOUCH_TYPE::SET);
      break;
    case TOUCH_TYPE::SET: {
      timer += GetTime().DeltaTime();
      if (MovedBeyondTolerance(touchDownPixels)) {
        (this->*change)(other == TOUCH_TYPE::DRAG ? TOUCH_TYPE::NONE : TOUCH_TYPE::DRAG);
      }
      break;
    }
    case TOUCH_TYPE::TAP:
      InvokeATouchEventCall(ScreenToWorld(PointerPixels()), TOUCH_TYPE::TAP, timer);
      (this->*change)(TOUCH_TYPE::NONE);
      break;
    case TOUCH_TYPE::DRAG:
      InvokeATouchEventCall(ScreenToWorld(PointerPixels()), TOUCH_TYPE::DRAG, timer);
      break;
    case TOUCH_TYPE::DONE_DRAG:
      InvokeATouchEventCall(ScreenToWorld(PointerPixels()), TOUCH_TYPE::DONE_DRAG, timer);
      (this->*change)(TOUCH_TYPE::NONE);
      break;
    case TOUCH_TYPE::UP:  // never stays: entering it falls through to NONE
    case TOUCH_TYPE::NONE:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Events

void CleanInputManagerScript::InvokeATouchEventCall(engine::Vec3 position, TOUCH_TYPE type, float time) {
  position.z = distanceFromCamera;
  if (!OnTouchEvent.HasHandlers()) return;
  std::vector<std::string> tags;
  std::vector<engine::Ref<engine::GameObject>> objects;
  if (type == TOUCH_TYPE::TAP) InputManagerScript::CastTapRay(position.XY(), tapRaycastDistance, tags, objects);
  const MyTouchEventInfo info(position, type, std::move(tags), std::move(objects),
                              std::min(time, tapTimeMaxThreshold));
  OnTouchEvent.Raise(info);
}

// ---------------------------------------------------------------------------------------------
// The user interface and the camera

bool CleanInputManagerScript::IsFingerOverGui(engine::Vec2 screenPosition) const { return Test(screenPosition); }

bool CleanInputManagerScript::IsFingerStartedOverGui(engine::Vec2 screenPosition) const {
  return Test(screenPosition);
}

bool CleanInputManagerScript::Test(engine::Vec2 screenPosition) const {
  // Each screen is a canvas of its own under the play canvas, so every ray caster of that tree
  // is asked, not only the play canvas's own.
  if (const engine::GameObject* canvas = playCanvas.Get()) {
    for (const engine::UIRaycaster* raycaster : canvas->GetComponentsInChildren<engine::UIRaycaster>()) {
      if (engine::UIRaycaster::AnyTagged(raycaster->Raycast(screenPosition), MyConstants::TAG_UI_TAP_CONSIDERED)) {
        return true;
      }
    }
    return false;
  }
  if (const engine::UIEventSystem* events = uiEventSystem.Get()) {
    return events->IsOverTagged(screenPosition, MyConstants::TAG_UI_TAP_CONSIDERED);
  }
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
  return moved.Length() > maxDragToleranceViewHeights * input->ViewSize().y;
}

engine::Vec3 CleanInputManagerScript::ScreenToWorld(engine::Vec2 screenPosition) const {
  const engine::Camera* camera = MyUtils::GetCamera();
  if (!camera) {
    if (!warnedNoCamera) engine::Log::Warning("CleanInputManager: no game camera to convert touches with");
    warnedNoCamera = true;
    return {};
  }
  // On the drawing plane: for the game's orthographic cameras any depth gives the same x and y,
  // and a perspective camera still lands where the finger points.
  return camera->ScreenToWorldOnPlane(screenPosition, distanceFromCamera);
}

}  // namespace game
