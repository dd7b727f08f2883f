// ScriptedGameService: calls kept in order and answered by the test or by their scripted outcome.
#include "engine/platform/ScriptedGameService.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Runtime.h"

namespace engine {

// Calls all pass through Ask, which logs the request and queues a waiter holding the callback. A
// waiter leaves the queue either through Complete, by the test's choice, or through OnFrameBegin,
// once its scripted countdown reaches zero. Player and view state change inside those callbacks,
// not when the call is made. Closing the leaderboards takes a separate path, with its answer held
// until the next frame start.
ScriptedGameService::ScriptedGameService(Runtime& runtime) : runtime_(runtime) {
  runtime_.SetService<GameService>(this);
  runtime_.AddSubsystem(this);
}

ScriptedGameService::~ScriptedGameService() {
  runtime_.RemoveSubsystem(this);
  if (runtime_.GetService<GameService>() == this) runtime_.SetService<GameService>(nullptr);
}

void ScriptedGameService::Script(Call call, std::optional<Outcome> outcome) {
  if (outcome) scripted_[call] = *outcome;
  else scripted_.erase(call);
}

void ScriptedGameService::AnswerEverything() {
  for (Call call : {Call::SIGN_IN, Call::SIGN_OUT, Call::SHOW_LEADERBOARDS, Call::SHOW_ACHIEVEMENTS, Call::SUBMIT_SCORE,
                    Call::UNLOCK_ACHIEVEMENT, Call::LOAD_SCORE}) {
    Script(call, Outcome{});
  }
}

void ScriptedGameService::Ask(Request request, std::function<void(const GameServiceResult&)> answer) {
  const Call call = request.call;
  // Logged before the outcome is looked up, so Requests and Count also include calls that throw.
  requests_.push_back(std::move(request));
  const auto it = scripted_.find(call);
  // Throwing here comes before the waiter is queued, so the callback of such a call never runs.
  if (it != scripted_.end() && it->second.throws) throw GameServiceError(it->second.error);
  Waiter waiter{call, std::move(answer), -1, {}};
  if (it != scripted_.end()) {
    // Zero would never be counted down by OnFrameBegin, so a delay of 0 or less is raised to 1 and
    // answered at the next frame start.
    waiter.framesLeft = std::max(1, it->second.delayFrames);
    waiter.result = it->second.ok ? GameServiceResult::Done() : GameServiceResult::Failed(it->second.error);
  }
  waiting_.push_back(std::move(waiter));
}

bool ScriptedGameService::Complete(Call call, bool ok, const std::string& error) {
  // The search ignores the countdown, so a call with a scripted delay can also be answered early
  // from here.
  const auto it = std::find_if(waiting_.begin(), waiting_.end(), [call](const Waiter& w) { return w.call == call; });
  if (it == waiting_.end()) return false;
  // Taken out of the queue before answering, because the answer may make new calls that grow
  // waiting_ and invalidate the iterator.
  Waiter waiter = std::move(*it);
  waiting_.erase(it);
  waiter.answer(ok ? GameServiceResult::Done() : GameServiceResult::Failed(error));
  return true;
}

int ScriptedGameService::Waiting(Call call) const {
  return static_cast<int>(std::count_if(waiting_.begin(), waiting_.end(), [call](const Waiter& w) { return w.call == call; }));
}

int ScriptedGameService::Count(Call call) const {
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [call](const Request& r) { return r.call == call; }));
}

bool ScriptedGameService::CloseLeaderboards() {
  if (!leaderboardsOpen_) return false;
  leaderboardsOpen_ = false;
  if (auto closed = std::exchange(leaderboardsClosed_, nullptr)) {
    closeAnswer_ = [closed] { closed(GameServiceResult::Done()); };
  }
  return true;
}

void ScriptedGameService::OnFrameBegin() {
  if (closeAnswer_) std::exchange(closeAnswer_, nullptr)();
  std::vector<Waiter> due;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    // Waiters at -1 fail the first test and stay put. With a delay of 2 the count goes to 1 in the
    // first frame, then to 0 in the second, when the waiter becomes due.
    if (it->framesLeft > 0 && --it->framesLeft == 0) {
      due.push_back(std::move(*it));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  // Answers run only after the walk is over, since a callback may add to waiting_. Calls it makes
  // start counting at the next frame.
  for (Waiter& waiter : due) waiter.answer(waiter.result);
}

void ScriptedGameService::SignIn(std::function<void(GameServiceResult)> done) {
  Ask(Request{Call::SIGN_IN, {}, 0, 0, {}}, [this, done = std::move(done)](const GameServiceResult& result) {
    // The player is set before either callback, so both see the new one through LocalPlayer. A
    // failed sign-in leaves the player as it was.
    if (result.ok) player_ = scriptedPlayer_;
    if (done) done(result);
    if (result.ok && listener_) listener_();
  });
}

void ScriptedGameService::SignOut(std::function<void(GameServiceResult)> done) {
  Ask(Request{Call::SIGN_OUT, {}, 0, 0, {}}, [this, done = std::move(done)](const GameServiceResult& result) {
    // Only the flag is cleared; the other player fields keep their values, and the listener is not
    // called.
    if (result.ok) player_.signedIn = false;
    if (done) done(result);
  });
}

void ScriptedGameService::ShowLeaderboards(std::function<void(GameServiceResult)> closed) {
  // Opening succeeds at once or fails later; a view that opened answers when it is closed.
  Ask(Request{Call::SHOW_LEADERBOARDS, {}, 0, 0, {}}, [this, closed](const GameServiceResult& result) {
    if (!result.ok) {
      leaderboardsOpen_ = false;
      if (closed) closed(result);
      return;
    }
    // The view counts as showing from this answer on, not from the call. The callback is kept for
    // CloseLeaderboards, as success alone does not answer it.
    leaderboardsOpen_ = true;
    leaderboardsClosed_ = closed;
  });
}

void ScriptedGameService::ShowAchievements() {
  Ask(Request{Call::SHOW_ACHIEVEMENTS, {}, 0, 0, {}}, [](const GameServiceResult&) {});
}

void ScriptedGameService::SubmitScore(const std::string& leaderboardId, std::int64_t value, std::int32_t context,
                                      ScoreDetails details, std::function<void(GameServiceResult)> done) {
  Ask(Request{Call::SUBMIT_SCORE, leaderboardId, value, context, details}, [done = std::move(done)](const GameServiceResult& r) {
    if (done) done(r);
  });
}

void ScriptedGameService::UnlockAchievement(const std::string& achievementId,
                                            std::function<void(GameServiceResult)> done) {
  Ask(Request{Call::UNLOCK_ACHIEVEMENT, achievementId, 0, 0, {}}, [done = std::move(done)](const GameServiceResult& r) {
    if (done) done(r);
  });
}

void ScriptedGameService::LoadCurrentPlayerScore(const std::string& leaderboardId,
                                                 std::function<void(GameServiceResult, GameScore)> done) {
  Ask(Request{Call::LOAD_SCORE, leaderboardId, 0, 0, {}}, [this, done = std::move(done)](const GameServiceResult& r) {
    // The score is read when the answer runs, so a SetScore made while the call waits still takes
    // effect. It is passed on failure too.
    if (done) done(r, score_);
  });
}

}  // namespace engine
