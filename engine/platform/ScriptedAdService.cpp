// ScriptedAdService: pending requests answered by the test or by preset outcomes at a frame's start.
#include "engine/platform/ScriptedAdService.h"

#include <utility>

#include "engine/runtime/Runtime.h"

namespace engine {

// Each kind of request parks its callback in a slot of its own. A Complete call empties that slot
// and runs the callback, whether it comes from the test or from the frame start. Readiness links
// loading to showing: a successful load sets it and an accepted show clears it.
ScriptedAdService::ScriptedAdService(Runtime& runtime) : runtime_(runtime) {
  runtime_.SetService<RewardedAdService>(this);
  runtime_.AddSubsystem(this);
}

ScriptedAdService::~ScriptedAdService() {
  runtime_.RemoveSubsystem(this);
  if (runtime_.GetService<RewardedAdService>() == this) runtime_.SetService<RewardedAdService>(nullptr);
}

void ScriptedAdService::WriteAdSettings(std::string appId, std::string rewardedUnitId) {
  appId_ = std::move(appId);
  rewardedUnitId_ = std::move(rewardedUnitId);
  ++settingsWrites_;
}

void ScriptedAdService::Initialize(std::function<void(bool ok)> done) {
  ++initializeRequests_;
  initializeDone_ = std::move(done);
}

void ScriptedAdService::LoadRewarded(std::function<void(bool ok)> done) {
  ++loadRequests_;
  loadDone_ = std::move(done);
}

void ScriptedAdService::ShowRewarded(std::function<void(AdShowResult)> done) {
  if (!IsRewardedReady()) return;
  ++showRequests_;
  ready_ = false;
  showDone_ = std::move(done);
}

bool ScriptedAdService::CompleteInitialize(bool ok) {
  if (!initializeDone_) return false;
  // The slot is emptied before the callback runs, so a callback that asks again leaves its new
  // request pending.
  std::exchange(initializeDone_, nullptr)(ok);
  return true;
}

bool ScriptedAdService::CompleteLoad(bool ok) {
  if (!loadDone_) return false;
  if (ok) ready_ = true;
  std::exchange(loadDone_, nullptr)(ok);
  return true;
}

bool ScriptedAdService::CompleteShow(AdShowResult result) {
  if (!showDone_) return false;
  std::exchange(showDone_, nullptr)(result);
  return true;
}

void ScriptedAdService::OnFrameBegin() {
  // This order lets one frame carry a chain: a load asked for inside the initialize answer is
  // already pending when the next line runs.
  if (auto_.initialize) CompleteInitialize(*auto_.initialize);
  if (auto_.load) CompleteLoad(*auto_.load);
  if (auto_.show) CompleteShow(*auto_.show);
}

}  // namespace engine
