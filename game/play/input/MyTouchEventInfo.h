// MyTouchEventInfo: the record of one classified touch that every touch listener receives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"
#include "game/play/input/InputManagerScript.h"

namespace game {

/// Made fresh for every event; the listeners of one raise share it and must not keep it.
///
/// For a TAP, TappedTags holds the tag of every object the tap ray hit, one entry per hit in the
/// order the physics query gave them, and TappedObjects the objects themselves, in parallel. Both
/// are empty for drags and for taps on empty space; a tap on empty space is exactly a TAP with
/// no tags.
class MyTouchEventInfo {
 public:
  using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

  MyTouchEventInfo() = default;
  MyTouchEventInfo(engine::Vec3 position, TOUCH_TYPE type, std::vector<std::string> tags,
                   std::vector<engine::Ref<engine::GameObject>> objects, float time)
      : touchPosition(position),
        touchType(type),
        tappedTags(std::move(tags)),
        tappedObjects(std::move(objects)),
        tappedTime(time) {}

  /// World position of the pointer at the moment of the event. From the play scene's manager
  /// its z is always that manager's distanceFromCamera.
  engine::Vec3 TouchPosition() const { return touchPosition; }
  void SetTouchPosition(engine::Vec3 value) { touchPosition = value; }
  /// TAP, DRAG or DONE_DRAG.
  TOUCH_TYPE TouchType() const { return touchType; }
  void SetTouchType(TOUCH_TYPE value) { touchType = value; }
  const std::vector<std::string>& TappedTags() const { return tappedTags; }
  void SetTappedTags(std::vector<std::string> value) { tappedTags = std::move(value); }
  /// Weak handles: an object a listener destroys reads as absent to the listeners after it.
  const std::vector<engine::Ref<engine::GameObject>>& TappedObjects() const { return tappedObjects; }
  void SetTappedObjects(std::vector<engine::Ref<engine::GameObject>> value) { tappedObjects = std::move(value); }
  /// Seconds the touch was held before it was released or became a drag, capped at the
  /// manager's tapTimeMaxThreshold.
  float TappedTime() const { return tappedTime; }
  void SetTappedTime(float value) { tappedTime = value; }
  /// DRAG and DONE_DRAG: every world position the finger passed through since its touch's last
  /// event, oldest first, all converted with the camera of this event; a touch's first drag
  /// event begins with its touch-down point. Empty for taps and simulated touches.
  const std::vector<engine::Vec3>& DragPath() const { return dragPath; }
  void SetDragPath(std::vector<engine::Vec3> value) { dragPath = std::move(value); }

 private:
  engine::Vec3 touchPosition;
  TOUCH_TYPE touchType = TOUCH_TYPE::NONE;
  std::vector<std::string> tappedTags;
  std::vector<engine::Ref<engine::GameObject>> tappedObjects;
  float tappedTime = 0.0f;
  std::vector<engine::Vec3> dragPath;
};

}  // namespace game
