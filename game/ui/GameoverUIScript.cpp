// GameoverUIScript: shows a finished run, counts its diamonds into the final score, counts personal bests.
#include "game/ui/GameoverUIScript.h"

#include <string>

#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GuiManagerScript.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {

namespace {

// Becoming active drives everything here: OnEnable hands the GUI manager's results to ShowResults,
// which keeps its own copy and starts a routine that rolls the numbers up from it. The running
// totals live in two members that UpdateScoresAndDiamonds advances and writes to the texts.
// Separately, the animator's event arrives through OnAnimatorEvent, and HandleAnimationEvent picks
// the branch from the same copy of the results. OnEnable attaches that listener once per animator,
// and OnDestroy detaches it.
constexpr double kRollStartDelaySeconds = 0.5;
constexpr double kRollStepSeconds = 0.05;

void SetTextIfSet(const engine::Ref<engine::UIText>& text, const std::string& value) {
  if (engine::UIText* t = text.Get()) t->SetText(value);
}

}  // namespace

// Matches exact counts rather than thresholds: counts 4 to 9, and 11 onwards, give nullptr, so a
// later best does not report an earlier achievement again.
const char* GameoverUIScript::PersonalBestAchievement(int personalBestCount) {
  switch (personalBestCount) {
    case 1: return MyConstants::ACHIEVEMENT_MY_FIRST_BEST;
    case 2: return MyConstants::ACHIEVEMENT_LOVE_BEATING_MY_RECORDS;
    case 3: return MyConstants::ACHIEVEMENT_THRICE_AND_MORE;
    case 10: return MyConstants::ACHIEVEMENT_KING_OF_CONSISTENCY;
    default: return nullptr;
  }
}

void GameoverUIScript::OnEnable() {
  engine::Animator* animator = ScreenAnimator();
  // Enabling again with the same animator skips this, or one animation event would be handled
  // twice. If the animator has been replaced, the old one is detached first.
  if (animator && listenedAnimator.Get() != animator) {
    if (engine::Animator* old = listenedAnimator.Get()) old->OnAnimationEvent.Remove(this);
    animator->OnAnimationEvent.Add(
        this, [this](const engine::AnimationEvent& event) { OnAnimatorEvent(event); }, this);
    listenedAnimator = animator;
  }
  // Each showing branches afresh on its own run.
  if (animator) {
    animator->SetBool(MyConstants::GAMEOVER_MENU_HIGHSCORE_ANIMATION_BOOL_STATE, false);
    animator->SetBool(MyConstants::GAMEOVER_MENU_NOT_HIGHSCORE_ANIMATION_BOOL_STATE, false);
  }

  const GuiManagerScript* gui = GuiManagerScript::Current();
  if (const GameOverDataModel* model = gui ? gui->GameOverDataModel() : nullptr) {
    ShowResults(*model);
  } else {
    // Nothing has finished yet (the screen is active while the scene is built).
    SetTextIfSet(score, "");
    SetTextIfSet(diamondsCount, "");
    gameOverData.reset();
  }
}

void GameoverUIScript::ShowResults(const GameOverDataModel& results) {
  SetTextIfSet(score, "");
  SetTextIfSet(diamondsCount, "");
  // A copy, because the GUI manager drops its model when the next run starts playing while the
  // rolling routine still reads these numbers across its waits.
  gameOverData = results;
  SetTextIfSet(score, std::to_string(gameOverData->Score()));
  SetTextIfSet(finalScore, std::to_string(gameOverData->Score()));
  // A roll left from an earlier showing must end first; two routines would both add to the same
  // running totals.
  StopRoutine(rolling);
  rolling = StartRoutine(StartRollingScores());
  if (gameOverData->IsHighScore()) CountPersonalBest();
}

void GameoverUIScript::OnDestroy() {
  if (engine::Animator* animator = listenedAnimator.Get()) animator->OnAnimationEvent.Remove(this);
  listenedAnimator.Reset();
}

engine::Routine GameoverUIScript::StartRollingScores() {
  tempScoreInflater = gameOverData->Score();
  tempDiamondInflater = 0;
  SetTextIfSet(diamondsCount, "0");
  co_await engine::WaitForSeconds(kRollStartDelaySeconds);
  // Tested again after the wait, since OnEnable may have emptied the results in the meantime.
  const std::int64_t diamonds = gameOverData ? gameOverData->DiamondCount() : 0;
  if (diamonds <= 0) co_return;
  for (std::int64_t i = 0; i < diamonds; ++i) {
    // Read each step: the multiplier is the play manager's, as the final score was made with.
    PlayManagerInterface* playManager = PlayManagerInterface::Instance();
    UpdateScoresAndDiamonds(1, playManager ? playManager->DiamondScoreMultiplier() : 0);
    co_await engine::WaitForSeconds(kRollStepSeconds);
  }
}

// With a score of 80, 3 diamonds and a multiplier of 5, the calls show 1, 2, 3 diamonds beside 85,
// 90, 95.
void GameoverUIScript::UpdateScoresAndDiamonds(std::int64_t diamonds, std::int64_t multiplier) {
  tempDiamondInflater += diamonds;
  SetTextIfSet(diamondsCount, std::to_string(tempDiamondInflater));
  tempScoreInflater += diamonds * multiplier;
  SetTextIfSet(finalScore, std::to_string(tempScoreInflater));
}

void GameoverUIScript::CountPersonalBest() {
  // The screen comes back after a screen above it closes; that is the same run.
  if (countedRunId == gameOverData->RunId()) return;
  countedRunId = gameOverData->RunId();
  // Raised before it is read, so the first personal best is looked up as 1.
  MyPrefs::SetANewPersonalBestReachedCount();
  if (const char* achievement = PersonalBestAchievement(MyPrefs::GetNewPersonalBestReachedCount())) {
    ReportAchievement(achievement);
  }
}

void GameoverUIScript::ReportAchievement(const char* achievementId) {
  GameServicesManagerScript::ReportAchievement(achievementId);
}

engine::Animator* GameoverUIScript::ScreenAnimator() const { return GetComponent<engine::Animator>(); }

void GameoverUIScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  // Other events of the same animator pass through here too. The int is compared as an int, so an
  // unknown value is never turned into an ANIMATION_STATE.
  if (event.function != kAnimationEventFunction) return;
  if (event.intParameter != static_cast<int>(ANIMATION_STATE::OPEN_COMPLETED)) return;
  HandleAnimationEvent(ANIMATION_STATE::OPEN_COMPLETED);
}

void GameoverUIScript::HandleAnimationEvent(ANIMATION_STATE state) {
  if (state != ANIMATION_STATE::OPEN_COMPLETED) return;
  engine::Animator* animator = ScreenAnimator();
  if (!animator) return;
  // Without results this is false, so the ordinary branch is taken and one of the two flags still
  // ends up true.
  const bool best = gameOverData && gameOverData->IsHighScore();
  animator->SetBool(MyConstants::GAMEOVER_MENU_HIGHSCORE_ANIMATION_BOOL_STATE, best);
  animator->SetBool(MyConstants::GAMEOVER_MENU_NOT_HIGHSCORE_ANIMATION_BOOL_STATE, !best);
}

}  // namespace game
