// CrossPlatformGameServicesHelper: each request made of the client, guarded, and its answer turned into a manager callback.
#include "game/services/CrossPlatformGameServicesHelper.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/services/GameServicesManagerCommonInterface.h"

namespace game {
namespace {

// Makes requests of the runtime's game service and reports their outcomes to the one callback
// given to Initialize, which should come first: without a callback, requests still reach the
// client but their results go unreported. A missing client is thrown as a GameServiceError inside
// the try block, so it takes the same path as a call that throws. Later answers hold a weak
// pointer to the alive flag and stop once the wrapper is gone. DateText serves the score log and
// gives whole seconds since the clock's epoch, so 1.9 seconds becomes "1".
std::string DateText(std::chrono::system_clock::time_point date) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
}

}  // namespace

CrossPlatformGameServicesHelper::CrossPlatformGameServicesHelper() : alive(std::make_shared<bool>(true)) {}

CrossPlatformGameServicesHelper::~CrossPlatformGameServicesHelper() {
  // The client's listener would outlive the wrapper.
  if (engine::GameService* client = Client()) client->SetPlayerUpdatedListener({});
}

engine::GameService* CrossPlatformGameServicesHelper::Client() const {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->GetService<engine::GameService>() : nullptr;
}

// The pointer is not owned. Null is accepted, since each use tests it first.
void CrossPlatformGameServicesHelper::Initialize(GameServicesManagerCommonInterface* manager) { callback = manager; }

void CrossPlatformGameServicesHelper::SignIn() {
  engine::GameService* client = Client();
  std::weak_ptr<bool> life = alive;
  try {
    if (!client) throw engine::GameServiceError("no game service");
    // Set before the sign-in request, so that an update arriving during sign-in already finds its
    // listener.
    client->SetPlayerUpdatedListener([this, life] {
      if (!life.expired()) PrintPlayerIfno();
    });
    client->SignIn([this, life](const engine::GameServiceResult& result) {
      // life has to be tested before callback: callback is a member read through this, and after
      // the wrapper's destruction that read would itself be invalid.
      if (life.expired() || !callback) return;
      if (result.ok) {
        callback->SignedIn();
      } else {
        engine::Log::Info("Sign in failed: " + result.error);
        callback->SignInFailed();
      }
    });
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("Sign in failed: ") + error.what());
    if (callback) callback->SignInFailed();
  }
}

void CrossPlatformGameServicesHelper::SignOut() {
  engine::GameService* client = Client();
  std::weak_ptr<bool> life = alive;
  // Shared by the late answer and the catch block. It uses this without testing life, so the
  // answer must make that test before calling it.
  auto failed = [this](const std::string& why) {
    engine::Log::Info("Sing out failed: " + why);
    if (callback) callback->SignOutFailed();
  };
  try {
    if (!client) throw engine::GameServiceError("no game service");
    // failed is captured by value because the answer can come after this method has returned and
    // its locals are gone.
    client->SignOut([this, life, failed](const engine::GameServiceResult& result) {
      if (life.expired() || !callback) return;
      if (!result.ok) {
        failed(result.error);
        return;
      }
      engine::Log::Info("Player is just out");
      callback->SignedOut();
    });
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

void CrossPlatformGameServicesHelper::ShowLeaderboards() {
  engine::GameService* client = Client();
  std::weak_ptr<bool> life = alive;
  auto failed = [this](const std::string& why) {
    engine::Log::Info("Failed to start Leaderboards native view: " + why);
    if (callback) callback->FailedLoadingLeaderboard();
  };
  try {
    if (!client) throw engine::GameServiceError("no game service");
    // One answer covers both ends of the view: an ok result means the player closed it, any other
    // that it failed. Nothing is reported at the moment it opens.
    client->ShowLeaderboards([this, life, failed](const engine::GameServiceResult& result) {
      if (life.expired() || !callback) return;
      if (!result.ok) {
        failed(result.error);
        return;
      }
      engine::Log::Info("User closed Leaderboards native view");
      callback->UserClosedLeaderboard();
    });
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

void CrossPlatformGameServicesHelper::ShowAchievements() {
  try {
    engine::GameService* client = Client();
    if (!client) throw engine::GameServiceError("no game service");
    // This request takes no answer function, so the manager is not told when the view closes or
    // fails; only an exception from the call leaves a trace, in the log.
    client->ShowAchievements();
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("Failed to start Achievements native view: ") + error.what());
  }
}

void CrossPlatformGameServicesHelper::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                                  engine::ScoreDetails details) {
  engine::GameService* client = Client();
  std::weak_ptr<bool> life = alive;
  auto failed = [this](const std::string& why) {
    engine::Log::Info("Failed to submit score: " + why);
    if (callback) callback->ScoreSubmissionFailed();
  };
  try {
    if (!client) throw engine::GameServiceError("no game service");
    // The result carries no leaderboard or score back to the manager, so submissions that overlap
    // cannot be told apart by their callbacks.
    client->SubmitScore(leaderboardId, score, 0, details, [this, life, failed](const engine::GameServiceResult& result) {
      if (life.expired() || !callback) return;
      if (!result.ok) {
        failed(result.error);
        return;
      }
      engine::Log::Info("Score submitted successfully");
      callback->SubmittedScoreSuccessfully();
    });
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

void CrossPlatformGameServicesHelper::UnlockAchievement(const std::string& achievementId) {
  engine::GameService* client = Client();
  std::weak_ptr<bool> life = alive;
  // The ID is copied into the lambda because the parameter is a reference that may be invalid by
  // the time the answer comes. It goes back with success and failure alike, so the manager can
  // tell which unlock ended.
  auto failed = [this, achievementId](const std::string& why) {
    engine::Log::Info("Failed: " + why);
    if (callback) callback->AchievementUnlockFailed(achievementId);
  };
  try {
    if (!client) throw engine::GameServiceError("no game service");
    client->UnlockAchievement(achievementId, [this, life, failed, achievementId](const engine::GameServiceResult& result) {
      if (life.expired() || !callback) return;
      if (!result.ok) {
        failed(result.error);
        return;
      }
      engine::Log::Info("Unlocked");
      callback->AchievementUnlockSuccess(achievementId);
    });
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

void CrossPlatformGameServicesHelper::GetCurrentScore(const std::string& leaderboardId) {
  engine::GameService* client = Client();
  std::weak_ptr<bool> life = alive;
  auto failed = [this](const std::string& why) {
    engine::Log::Info("Failed to load player score " + why);
    if (callback) callback->FailedFetchingCurrentUserScore();
  };
  try {
    if (!client) throw engine::GameServiceError("no game service");
    client->LoadCurrentPlayerScore(leaderboardId, [this, life, failed](const engine::GameServiceResult& result,
                                                                       const engine::GameScore& score) {
      if (life.expired() || !callback) return;
      // The score is read only after this test; on failure its fields are neither logged nor
      // passed on.
      if (!result.ok) {
        failed(result.error);
        return;
      }
      engine::Log::Info("score.Value: " + std::to_string(score.value));
      engine::Log::Info("score.Rank: " + std::to_string(score.rank));
      engine::Log::Info("score.Context: " + std::to_string(score.context));
      engine::Log::Info("score.Date: " + DateText(score.date));
      // The braces fill the manager's score type by position: value, rank, context, date.
      // Reordering that type's fields means changing this line too.
      callback->FetchedCurrentUserScore({score.value, score.rank, score.context, score.date});
    });
  } catch (const std::exception& error) {
    failed(error.what());
  }
}

void CrossPlatformGameServicesHelper::PrintPlayerIfno() {
  // The client reaches this method through the listener set in SignIn, so a std::exception is
  // logged here instead of escaping into the client's code.
  try {
    engine::GameService* client = Client();
    if (!client) throw engine::GameServiceError("no game service");
    const engine::GamePlayer player = client->LocalPlayer();
    // A player who is not signed in is passed over without a log or a callback, so the manager
    // does not learn of a sign-out from here; SignedOut tells it that.
    if (!player.signedIn) return;
    // Filled by position as well: ID, alias, display name. All three come from the one player
    // value read above, so they belong to the same reading.
    if (callback) callback->PlayerInfoUpdated({player.id, player.alias, player.displayName});
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("Failed to read the player's info: ") + error.what());
  }
}

}  // namespace game
