// DiamondCountTrackerScript: the run's diamond count, its text and the lifetime-total achievements.
#include "game/play/diamonds/DiamondCountTrackerScript.h"

#include <limits>

#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {

// The play manager is looked up once, here, so it has to exist before the tracker does.
// Construction passes through INITIALIZE to NOT_LISTENING, and no catch is counted until someone
// changes the state to LISTENING.
DiamondCountTrackerScript::DiamondCountTrackerScript() : playManager(PlayManagerInterface::Instance()) {
  RequestDiamondCount.Remove(this);
  RequestDiamondCount.Add(this, [this] { return GetDiamondCount(); });
  ChangeState(STATE::INITIALIZE);
}

// The play manager's event holds a handler bound to this object, so it must be taken off before
// the object goes.
DiamondCountTrackerScript::~DiamondCountTrackerScript() { Listen(false); }

void DiamondCountTrackerScript::ChangeState(STATE state) {
  currentState = state;
  OnStateChanged();
}

void DiamondCountTrackerScript::OnStateChanged() {
  switch (currentState) {
    case STATE::INITIALIZE:
      diamondCount = 0;
      // NOT_LISTENING announces the count too, so handlers present at initialization receive the
      // zero twice.
      BroadcastDiamondCount();
      ChangeState(STATE::NOT_LISTENING);
      break;
    case STATE::NOT_LISTENING:
      BroadcastDiamondCount();
      Listen(false);
      break;
    case STATE::LISTENING:
      // Removing first keeps a single subscription when LISTENING is entered twice in a row; a
      // second one would count every diamond double.
      Listen(false);
      Listen(true);
      BroadcastDiamondCount();
      break;
    case STATE::HERO_CAUGHT_A_DIAMOND: {
      // The count stays at the maximum instead of overflowing. The state then remains
      // HERO_CAUGHT_A_DIAMOND, but the subscription is untouched, so the next event enters this
      // case again and is counted as well.
      if (diamondCount < std::numeric_limits<std::int32_t>::max()) ++diamondCount;
      BroadcastDiamondCount();
      ReportAchievement(AchievementForCatch());
      break;
    }
  }
}

void DiamondCountTrackerScript::HeroCaughtADiamond() { ChangeState(STATE::HERO_CAUGHT_A_DIAMOND); }

void DiamondCountTrackerScript::BroadcastDiamondCount() {
  if (OnDiamondCountUpdate.HasHandlers()) OnDiamondCountUpdate.Raise(std::to_string(diamondCount));
}

// Adds the run's count to the stored total, so the thresholds span runs: with 95 stored, the fifth
// catch makes 100. The count must already include the new diamond, which is why the increment
// comes before this call.
const char* DiamondCountTrackerScript::AchievementForCatch() const {
  // The stored total grows only when a run's game over is confirmed, so a restarted run can
  // reach (and report) the same threshold again.
  return AchievementForTotal(MyPrefs::GetCurrentUserTotalDiamondHighscore() + diamondCount);
}

void DiamondCountTrackerScript::ReportAchievement(const char* achievementId) {
  GameServicesManagerScript::ReportAchievement(achievementId);
}

void DiamondCountTrackerScript::Listen(bool listen) {
  // The manager may be gone by the time the destructor calls this, and then there is no event left
  // to leave.
  PlayManagerInterface* owner = playManager.Get();
  if (!owner) return;
  if (listen) {
    owner->OnADiamondEarnedUpdate.Add(this, &DiamondCountTrackerScript::HeroCaughtADiamond);
  } else {
    owner->OnADiamondEarnedUpdate.Remove(this, &DiamondCountTrackerScript::HeroCaughtADiamond);
  }
}

// Matches exact totals, which works because the count grows by one per catch and so lands on each
// threshold it passes: 99 gives nullptr, 100 an achievement, 101 nullptr again. Adding several
// diamonds at once could step over one.
const char* DiamondCountTrackerScript::AchievementForTotal(std::int64_t total) {
  switch (total) {
    case 1: return MyConstants::ACHIEVEMENT_FIRST_DIAMOND;
    case 10: return MyConstants::ACHIEVEMENT_A_10_BEFORE_A_TON;
    case 25: return MyConstants::ACHIEVEMENT_YOU_ARE_TWENTIFIED;
    case 50: return MyConstants::ACHIEVEMENT_ENOUGH_BUT_NOT_ENOUGH;
    case 100: return MyConstants::ACHIEVEMENT_I_WEIGH_A_TON_NOW;
    case 250: return MyConstants::ACHIEVEMENT_EASY_DIAMONDS;
    case 500: return MyConstants::ACHIEVEMENT_OPPA_DIAMOND_STYLE;
    case 1000: return MyConstants::ACHIEVEMENT_A_STAR_OF_DIAMONDS;
    case 10000: return MyConstants::ACHIEVEMENT_EAT_DIAMOND_BREATHE_DIAMOND;
    default: return nullptr;
  }
}

}  // namespace game
