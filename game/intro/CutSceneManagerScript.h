// CutSceneManagerScript: drives the story from journey to journey and shows its words one at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace engine {
class TimelinePlayer;
}  // namespace engine

namespace game {

class InputManagerScriptSimulation;
class LineManagerScriptSimulation;

/// The story runs once per opening: YET_TO_START, then startingState once the simulated input
/// and line managers are in place (the timeline starts then: nothing else ever starts it), then
/// the journeys in the order the timeline's keyframes call them, CUT_SCENE_OVER and
/// CUTSCENE_PROPS_DESTROYED. Each journey hides the previous journey's words; the keyframes show
/// the current journey's words one by one.
///
/// The timeline on this object calls MainAnimationEvent and TextAnimationEvent through animation
/// events of those function names, with the text as the event's string.
class CutSceneManagerScript : public engine::Component {
 public:
  enum class STATE {
    YET_TO_START = 0,
    STRAIGHT_LINE_JOURNEY = 1,
    DOWN_JOURNEY = 2,
    UP_JOURNEY = 3,
    PEAK_AND_VALLEY_JOURNEY = 4,
    DARING_JOURNEY = 5,
    CUT_SCENE_OVER = 6,
    CUTSCENE_PROPS_DESTROYED = 7,
  };
  static const char* StateName(STATE state);

  /// Answers the current state (GetState).
  engine::Event<STATE()> OnGetCutSceneState;
  /// Raised with the new state on every change.
  engine::Event<void(STATE)> OnCutSceneChangeState;

  engine::Ref<InputManagerScriptSimulation> inputManagerScriptSimulation;
  engine::Ref<LineManagerScriptSimulation> lineManagerScriptSimulation;
  /// Kept with the scene for whoever arranges it; the story's logic never reads them.
  engine::Ref<engine::GameObject> introSceneCamera;
  float cameraMoveSpeed = 0.0f;
  float cameraMergeSceneEndMinThreshold = 0.0f;

  /// The words, one object each.
  engine::Ref<engine::GameObject> sjSome, sjPaths, sjAre, sjStraight;
  engine::Ref<engine::GameObject> djSome, djAre, djDownhill;
  engine::Ref<engine::GameObject> ujSome, ujAre, ujUphill;
  engine::Ref<engine::GameObject> pavjWhile, pavjSome, pavjPaths, pavjAre, pavjPeaks, pavjAnd, pavjValleys;
  engine::Ref<engine::GameObject> darejFew, darejAre, darejDaring;

  STATE startingState = STATE::STRAIGHT_LINE_JOURNEY;

  STATE GetState() const { return state; }
  /// Sets the state and runs its entry actions, also when it is the current one.
  void ChangeState(STATE newState);

  /// A keyframe's journey change: "DOWN_JOURNEY", "UP_JOURNEY", "PEAK_AND_VALLEY_JOURNEY",
  /// "DARING_JOURNEY" or "CUT_SCENE_OVER"; other texts and the current state change nothing.
  void MainAnimationEvent(std::string_view s);
  /// A keyframe's word: "1".."7" shows that word of the current journey; anything else nothing.
  void TextAnimationEvent(std::string_view s);

  /// The words of a journey in reading order (empty for the other states).
  std::vector<engine::GameObject*> JourneyWords(STATE journey) const;

  void Start() override;
  void Update() override;

 private:
  void OnChangeState();
  void HideWords(STATE journey);

  STATE state = STATE::YET_TO_START;
  engine::Ref<engine::TimelinePlayer> currentAnimation;
};

}  // namespace game
