// DifficultyManagerScript: the evaluation states, the level from the two threshold curves, the run's time stored.
#include "game/play/common/DifficultyManagerScript.h"

#include <cmath>
#include <limits>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {
namespace {

// Runs the difficulty state machine and works out the level from time played and diamonds caught.
// ChangeState stores a state and runs its entry action, which may move straight on to another
// state, while FixedUpdate advances a started run and evaluates it. Ending a run stores its time
// and then goes back through Initialize to IDLE. Because Initialize runs again after each run,
// handlers are attached only when not already present; a second attachment would count each
// diamond twice.
template <class C>
void AttachOnce(engine::Event<void()>& event, C* owner, void (C::*handler)()) {
  if (!event.Contains(owner, handler)) event.Add(owner, handler);
}

// Whole seconds, truncated toward zero, without overflow on absurd clocks.
std::int64_t WholeSeconds(double seconds) {
  // Written as a negated test so that NaN gives 0 too, along with zero and negative times.
  if (!(seconds > 0.0)) return 0;
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  // As a double the maximum rounds up to 2^63, which no longer fits the integer, so equality has
  // to be caught before the cast.
  return seconds >= kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(seconds);
}

}  // namespace

void DifficultyManagerScript::Awake() { ChangeState(DIFFICULTY_MANAGER_STATE::INITILAIZING); }

void DifficultyManagerScript::OnDestroy() {
  // The diamond event belongs to the play manager, which may outlive this component, so the
  // handler has to be taken off it. The four evaluation events are this component's own members.
  if (PlayManagerInterface* owner = playManager.Get()) {
    owner->OnADiamondEarnedUpdate.Remove(this, &DifficultyManagerScript::ADiamondCatched);
  }
}

void DifficultyManagerScript::ChangeState(DIFFICULTY_MANAGER_STATE state) {
  // Stored first because OnStateChanged switches on it. Entry actions can call ChangeState again,
  // so after a stop the state on return is IDLE.
  currentDifficultyManagerState = state;
  OnStateChanged();
}

void DifficultyManagerScript::OnStateChanged() {
  switch (currentDifficultyManagerState) {
    case DIFFICULTY_MANAGER_STATE::INITILAIZING:
      Initialize();
      ChangeState(DIFFICULTY_MANAGER_STATE::IDLE);
      break;
    case DIFFICULTY_MANAGER_STATE::RESUME_EVALUATING_DIFFICULTY:
      // Goes directly to evaluating and skips the start state, which would take a new start time.
      ChangeState(DIFFICULTY_MANAGER_STATE::EVALUATING_DIFFICULTY);
      break;
    case DIFFICULTY_MANAGER_STATE::STOP_EVALUATING_DIFFICULTY:
      // Must come before the re-initialization, which sets timePlayed to 0.
      StoreRunAndReportAchievements();
      ChangeState(DIFFICULTY_MANAGER_STATE::INITILAIZING);
      break;
    case DIFFICULTY_MANAGER_STATE::IDLE:
    case DIFFICULTY_MANAGER_STATE::START_EVALUATING_DIFFICULTY:
    case DIFFICULTY_MANAGER_STATE::PAUSE_EVALUATING_DIFFICULTY:
    case DIFFICULTY_MANAGER_STATE::EVALUATING_DIFFICULTY:
      break;
  }
}

void DifficultyManagerScript::Initialize() {
  AttachOnce(OnCanStartEvaluatingDifficulty, this, &DifficultyManagerScript::CanStartEvaluatingDifficulty);
  AttachOnce(OnStopEvaluatingDifficulty, this, &DifficultyManagerScript::StopEvaluatingDifficulty);
  AttachOnce(OnPauseEvaluatingDifficulty, this, &DifficultyManagerScript::PauseEvaluatingDifficulty);
  AttachOnce(OnResumeEvaluatingDifficulty, this, &DifficultyManagerScript::ResumeEvaluatingDifficulty);
  if (!playManager) playManager = PlayManagerInterface::Instance();
  // With no play manager yet, only the diamond handler is left out; the next Initialize tries
  // again.
  if (PlayManagerInterface* owner = playManager.Get()) {
    AttachOnce(owner->OnADiamondEarnedUpdate, this, &DifficultyManagerScript::ADiamondCatched);
  }
  timePlayed = 0;
  numberOfDiamondsCatched = 0.0f;
  diamondCountWhilePreviousDifficultyRaise = 0.0f;
  playTimeWhilePreviousDifficultyRaise = 0.0f;
}

void DifficultyManagerScript::FixedUpdate() {
  PlayManagerInterface* owner = playManager.Get();
  // The order matters: Raise is reached only when a handler exists to give an answer. A run
  // started while paused keeps its start state, and its clock is taken on the first unpaused step.
  if (!owner || !owner->OnRequestIfGameIsPaused.HasHandlers() || owner->OnRequestIfGameIsPaused.Raise()) return;
  // Inside the physics step the game clock is the fixed clock: scaled, frozen at time scale 0.
  const double clock = GetTime().FixedNow();
  switch (currentDifficultyManagerState) {
    case DIFFICULTY_MANAGER_STATE::START_EVALUATING_DIFFICULTY:
      gameStartTime = clock;
      ChangeState(DIFFICULTY_MANAGER_STATE::EVALUATING_DIFFICULTY);
      break;
    case DIFFICULTY_MANAGER_STATE::EVALUATING_DIFFICULTY:
      // Taken before the level test, so the time keeps counting after the level has stopped
      // rising. A start at 10.0 and a clock of 75.9 give 65.
      timePlayed = WholeSeconds(clock - gameStartTime);
      if (currentDifficultyLevel <= maxDifficultyLevel) DifficultyAlgorithm();
      break;
    default:
      break;
  }
}

void DifficultyManagerScript::DifficultyAlgorithm() {
  const float byTime = playTimeThresholdForDiffcultyIncreaseMap.Evaluate(static_cast<float>(timePlayed));
  const float byDiamonds = diamondThresholdForDiffcultyIncreaseMap.Evaluate(numberOfDiamondsCatched);
  // Computed anew from the run's totals, not added to the old level: curves giving 1.5 by time and
  // 2.0 by diamonds make it 2.0.
  currentDifficultyLevel = std::fmax(byTime, byDiamonds);
}

void DifficultyManagerScript::StoreRunAndReportAchievements() {
  MyPrefs::AddToTotalTimePlayed(timePlayed);
  MyPrefs::SetHighestTimePlayedPerGame(timePlayed);
  // A run under 1800 seconds earns nothing, and the nullptr is passed on as it is.
  const char* achievement = PlayTimeAchievement(timePlayed);
  GameServicesManagerScript::ReportAchievement(achievement);
}

const char* DifficultyManagerScript::PlayTimeAchievement(std::int64_t timePlayed) {
  // The longer threshold is tested first, since an hour also satisfies the shorter one: 4000 gives
  // the hour, 1800 the half hour, 1799 nullptr.
  if (timePlayed >= 3600) return MyConstants::ACHIEVEMENT_ONE_HOUR_AND_STILL_RUNNING;
  if (timePlayed >= 1800) return MyConstants::ACHIEVEMENT_HALF_AN_HOUR_FUN;
  return nullptr;
}

DifficultyManagerScript* DifficultyManagerScript::Current() {
  // Looked up on each call and not kept, so callers follow whichever play manager is current.
  PlayManagerInterface* owner = PlayManagerInterface::Instance();
  return owner ? owner->CurrentDifficultyManagerScript() : nullptr;
}

float DifficultyManagerScript::CurrentLevel() {
  const DifficultyManagerScript* manager = Current();
  return manager ? manager->currentDifficultyLevel : 0.0f;
}

}  // namespace game
