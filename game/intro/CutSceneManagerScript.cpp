// CutSceneManagerScript: the story's states, its keyframe calls and its words.
#include "game/intro/CutSceneManagerScript.h"

#include <iomanip>
#include <sstream>

#include "engine/anim/TimelinePlayer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"

namespace game {

// Runs the story as a state machine whose changes all pass through ChangeState, which stores the
// state and then runs OnChangeState for the listeners and the words. Update makes the first
// change, once the simulated managers are ready, and the last one; the timeline's keyframes make
// those between. Text keyframes pick their word from the current state's list, so a journey's
// keyframe has to come before those of its words.
const char* CutSceneManagerScript::StateName(STATE s) {
  switch (s) {
    case STATE::YET_TO_START: return "YET_TO_START";
    case STATE::STRAIGHT_LINE_JOURNEY: return "STRAIGHT_LINE_JOURNEY";
    case STATE::DOWN_JOURNEY: return "DOWN_JOURNEY";
    case STATE::UP_JOURNEY: return "UP_JOURNEY";
    case STATE::PEAK_AND_VALLEY_JOURNEY: return "PEAK_AND_VALLEY_JOURNEY";
    case STATE::DARING_JOURNEY: return "DARING_JOURNEY";
    case STATE::CUT_SCENE_OVER: return "CUT_SCENE_OVER";
    case STATE::CUTSCENE_PROPS_DESTROYED: return "CUTSCENE_PROPS_DESTROYED";
  }
  return "?";
}

void CutSceneManagerScript::Start() {
  OnGetCutSceneState.Add(this, [this] { return GetState(); });
  currentAnimation = GetGameObject().GetComponent<engine::TimelinePlayer>();
  if (engine::TimelinePlayer* timeline = currentAnimation.Get()) {
    timeline->OnAnimationEvent.Add(this, [this](const engine::AnimationEvent& event) {
      if (event.function == "MainAnimationEvent") MainAnimationEvent(event.stringParameter);
      if (event.function == "TextAnimationEvent") TextAnimationEvent(event.stringParameter);
    });
  }
  // The state already has this value; the call is made for its entry actions, which hide all the
  // journeys' words and tell the listeners.
  ChangeState(STATE::YET_TO_START);
}

void CutSceneManagerScript::ChangeState(STATE newState) {
  state = newState;
  OnChangeState();
}

void CutSceneManagerScript::OnChangeState() {
  // Listeners are called before any words are hidden. The switch below reads the field again, so
  // if a listener changes the state, it acts on the newer one.
  if (OnCutSceneChangeState.HasHandlers()) OnCutSceneChangeState.Raise(state);
  switch (state) {
    case STATE::YET_TO_START:
      for (STATE journey : {STATE::STRAIGHT_LINE_JOURNEY, STATE::DOWN_JOURNEY, STATE::UP_JOURNEY,
                            STATE::PEAK_AND_VALLEY_JOURNEY, STATE::DARING_JOURNEY}) {
        HideWords(journey);
      }
      break;
    // Only the words of the journey just before are hidden, so the order matters: a jump from
    // DOWN_JOURNEY to DARING_JOURNEY would leave the downhill words showing.
    case STATE::DOWN_JOURNEY: HideWords(STATE::STRAIGHT_LINE_JOURNEY); break;
    case STATE::UP_JOURNEY: HideWords(STATE::DOWN_JOURNEY); break;
    case STATE::PEAK_AND_VALLEY_JOURNEY: HideWords(STATE::UP_JOURNEY); break;
    case STATE::DARING_JOURNEY: HideWords(STATE::PEAK_AND_VALLEY_JOURNEY); break;
    case STATE::CUT_SCENE_OVER: HideWords(STATE::DARING_JOURNEY); break;
    // Nothing to hide here: YET_TO_START has cleared every word, and CUT_SCENE_OVER the last
    // journey's.
    case STATE::STRAIGHT_LINE_JOURNEY:
    case STATE::CUTSCENE_PROPS_DESTROYED: break;
  }
}

void CutSceneManagerScript::Update() {
  if (state == STATE::YET_TO_START) {
    const LineManagerScriptSimulation* lines = lineManagerScriptSimulation.Get();
    // Checked again each frame until both managers and the line template exist; until then the
    // story stays where it is.
    if (inputManagerScriptSimulation.Get() && lines && lines->lineTemplate) {
      // The state is set before the timeline plays, so that its first keyframes find the journey's
      // words.
      ChangeState(startingState);
      if (engine::TimelinePlayer* timeline = currentAnimation.Get()) timeline->Play();
    }
  } else if (state == STATE::CUT_SCENE_OVER) {
    // CUT_SCENE_OVER lasts until the next Update that finds it, so listeners get the two states as
    // separate changes.
    ChangeState(STATE::CUTSCENE_PROPS_DESTROYED);
  }
}

void CutSceneManagerScript::MainAnimationEvent(std::string_view s) {
  std::ostringstream line;
  line << "MainAnimationEvent: " << s << " called at: " << std::fixed << std::setprecision(2) << GetTime().Now();
  engine::Log::Info(line.str());
  STATE mapped;
  if (s == "DOWN_JOURNEY") {
    mapped = STATE::DOWN_JOURNEY;
  } else if (s == "UP_JOURNEY") {
    mapped = STATE::UP_JOURNEY;
  } else if (s == "PEAK_AND_VALLEY_JOURNEY") {
    mapped = STATE::PEAK_AND_VALLEY_JOURNEY;
  } else if (s == "DARING_JOURNEY") {
    mapped = STATE::DARING_JOURNEY;
  } else if (s == "CUT_SCENE_OVER") {
    mapped = STATE::CUT_SCENE_OVER;
  } else {
    return;
  }
  // ChangeState would run the entry actions again for the same state, so a repeated keyframe is
  // stopped here.
  if (mapped != state) ChangeState(mapped);
}

void CutSceneManagerScript::TextAnimationEvent(std::string_view s) {
  // Seven is the length of the longest list, the peak and valley journey's.
  if (s.size() != 1 || s[0] < '1' || s[0] > '7') return;
  const std::vector<engine::GameObject*> words = JourneyWords(state);
  const std::size_t index = static_cast<std::size_t>(s[0] - '1');
  // Shorter journeys ignore the digits past their end: "4" is index 3, which the three words of
  // DOWN_JOURNEY don't have.
  if (index < words.size() && words[index]) words[index]->SetActive(true);
}

std::vector<engine::GameObject*> CutSceneManagerScript::JourneyWords(STATE journey) const {
  auto list = [](std::initializer_list<const engine::Ref<engine::GameObject>*> refs) {
    std::vector<engine::GameObject*> out;
    // An unset word stays in the list as null, so the words after it keep their digits; callers
    // must test each entry.
    for (const auto* ref : refs) out.push_back(ref->Get());
    return out;
  };
  switch (journey) {
    case STATE::STRAIGHT_LINE_JOURNEY: return list({&sjSome, &sjPaths, &sjAre, &sjStraight});
    case STATE::DOWN_JOURNEY: return list({&djSome, &djAre, &djDownhill});
    case STATE::UP_JOURNEY: return list({&ujSome, &ujAre, &ujUphill});
    case STATE::PEAK_AND_VALLEY_JOURNEY:
      return list({&pavjWhile, &pavjSome, &pavjPaths, &pavjAre, &pavjPeaks, &pavjAnd, &pavjValleys});
    case STATE::DARING_JOURNEY: return list({&darejFew, &darejAre, &darejDaring});
    default: return {};
  }
}

void CutSceneManagerScript::HideWords(STATE journey) {
  for (engine::GameObject* word : JourneyWords(journey)) {
    if (word) word->SetActive(false);
  }
}

}  // namespace game
