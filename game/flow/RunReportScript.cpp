// RunReportScript: a run's numbers come from the results screen's model when it ended there,
// otherwise from the trackers at the moment it ended.
#include "game/flow/RunReportScript.h"

#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyPrefs.h"
#include "game/play/diamonds/DiamondCountTrackerScript.h"
#include "game/play/common/GameplayTimeTrackerScript.h"
#include "game/ui/GameOverDataModel.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// Keeps a record of each run and writes them all, with the game's state, stored preferences,
// reported achievements and opened addresses, as JSON. Update finds the managers as they appear,
// subscribes to them and adds up playing time; PlayStateEntered opens and closes runs. While
// runOpen is true, the open run is the last entry of runs. Closing a run takes the trackers'
// numbers at once, and a confirmed game over also sets awaitingResults, so that TakeResults can
// later overwrite them from the results model.
const char* RunReportScript::Name(GameManagerScript::GAME_STATE state) {
  switch (state) {
    case GameManagerScript::GAME_STATE::INITIALIZING: return "INITIALIZING";
    case GameManagerScript::GAME_STATE::QUORVANE_TITLE_SPLASH_SCREEN: return "QUORVANE_TITLE_SPLASH_SCREEN";
    case GameManagerScript::GAME_STATE::PLAYING: return "PLAYING";
  }
  return "UNKNOWN";
}

// These strings go into the report as playState and endedBy, and CloseRun compares against one of
// them, so changing a name changes the output.
const char* RunReportScript::Name(PLAY_STATE state) {
  switch (state) {
    case PLAY_STATE::PLAYING_INTRO: return "PLAYING_INTRO";
    case PLAY_STATE::TITLE_REVEAL: return "TITLE_REVEAL";
    case PLAY_STATE::READY_TO_START: return "READY_TO_START";
    case PLAY_STATE::GAME_STARTING: return "GAME_STARTING";
    case PLAY_STATE::GAME_RESTARTED_STARTING: return "GAME_RESTARTED_STARTING";
    case PLAY_STATE::GAME_PLAYING: return "GAME_PLAYING";
    case PLAY_STATE::GAME_PAUSE: return "GAME_PAUSE";
    case PLAY_STATE::GAME_RESUMED: return "GAME_RESUMED";
    case PLAY_STATE::GAME_RESTARTED: return "GAME_RESTARTED";
    case PLAY_STATE::GAME_OVER: return "GAME_OVER";
    case PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED: return "GAME_OVER_SECOND_CHANCE_USED";
    case PLAY_STATE::GAME_OVER_CONFIRMED: return "GAME_OVER_CONFIRMED";
    case PLAY_STATE::GAME_QUIT: return "GAME_QUIT";
  }
  return "UNKNOWN";
}

void RunReportScript::Update() {
  // The play scene arrives after the boot; its manager is looked for, never made.
  if (!playManager) {
    // Tried again each frame until a manager is found; storing it and subscribing together keeps
    // the handler from being added twice.
    if (PlayManagerInterface* found = PlayManagerInterface::Instance()) {
      playManager = found;
      found->OnPlayStateEntered.Add(this, &RunReportScript::PlayStateEntered);
    }
  }
  // Kept while it lives: the report is written at the end, when lookups answer nothing.
  if (!gameManager) gameManager = GameManagerInterface::Instance();
  // The game services manager is made on a request whose later handlers run before the ready
  // screen's first unlock request: this one of them hears that request too.
  if (GameManagerInterface* gm = gameManager.Get();
      gm && !gm->OnInitializeGameServicesRequest.Contains(this, &RunReportScript::WatchGameServices)) {
    // The Contains test makes this frame-by-frame check add the handler once per game manager.
    gm->OnInitializeGameServicesRequest.Add(this, &RunReportScript::WatchGameServices);
  }
  // Polling as well as listening catches a services manager that already existed before the
  // request handler was added.
  WatchGameServices();
  if (const PlayManagerInterface* pm = playManager.Get();
      runOpen && pm && pm->CurrentPlayState() == PLAY_STATE::GAME_PLAYING) {
    // Only time in GAME_PLAYING counts, so pauses and countdowns add nothing. The runOpen test
    // also guarantees that runs has a last entry.
    runs.back().secondsPlayed += GetTime().DeltaTime();
  }
  TakeResults();
}

void RunReportScript::TakeResults() {
  // A negative index means no run is waiting for its results.
  if (awaitingResults < 0) return;
  const GuiManagerScript* gui = playManager ? GuiManagerScript::Current() : nullptr;
  const GameOverDataModel* model = gui ? gui->GameOverDataModel() : nullptr;
  // The index is kept when the model is not there yet, so the next Update or ToJson tries again.
  if (!model) return;
  // Looked up by index, as a new run may have been added since; a stored pointer could also dangle
  // once the vector grows.
  Run& run = runs[static_cast<std::size_t>(awaitingResults)];
  run.score = model->Score();
  run.diamonds = model->DiamondCount();
  run.finalScore = model->FinalScore();
  run.isHighScore = model->IsHighScore();
  awaitingResults = -1;
}

void RunReportScript::WatchGameServices() {
  // Reached from both the request and Update, so an existing subscription ends it here.
  if (gameServices) return;
  GameManagerInterface* gm = gameManager.Get();
  if (GameServicesManagerScript* found = gm ? gm->CurrentGameServicesManagerScript() : nullptr) {
    gameServices = found;
    found->OnTriggerUnlockAchievement.Add(this, &RunReportScript::NoteAchievementReported);
  }
}

void RunReportScript::OnDestroy() {
  if (GameManagerInterface* gm = gameManager.Get()) {
    gm->OnInitializeGameServicesRequest.Remove(this, &RunReportScript::WatchGameServices);
  }
  if (GameServicesManagerScript* services = gameServices.Get()) {
    services->OnTriggerUnlockAchievement.Remove(this, &RunReportScript::NoteAchievementReported);
  }
  if (PlayManagerInterface* pm = playManager.Get()) pm->OnPlayStateEntered.Remove(this, &RunReportScript::PlayStateEntered);
}

void RunReportScript::PlayStateEntered(PLAY_STATE state) {
  switch (state) {
    case PLAY_STATE::GAME_STARTING:
    case PLAY_STATE::GAME_RESTARTED_STARTING:
      // A start while a run is still open closes that run first, as the new entry becomes the one
      // runs.back() refers to.
      if (runOpen) CloseRun("UNFINISHED");
      runs.push_back({});
      runOpen = true;
      break;
    case PLAY_STATE::GAME_OVER:
      // Only the first death is noted: dying at 12 s, using a second chance and dying again at 20
      // s leaves 12. The run stays open, since a second chance may continue it.
      if (runOpen && !runs.back().firstDeathSeconds) runs.back().firstDeathSeconds = runs.back().secondsPlayed;
      break;
    case PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED:
      if (runOpen) ++runs.back().secondChancesUsed;
      break;
    case PLAY_STATE::GAME_OVER_CONFIRMED:
    case PLAY_STATE::GAME_RESTARTED:
    case PLAY_STATE::GAME_QUIT:
      // Once closed, a run ignores later end states: a restart after GAME_OVER_CONFIRMED leaves
      // endedBy as it was.
      if (runOpen) CloseRun(Name(state));
      break;
    default:
      break;
  }
}

// A missing tracker leaves its field as it was, and finalScore is computed from whatever the run
// then holds. A played time of 40 with 3 diamonds and a multiplier of 5 gives 55.
void RunReportScript::ReadTrackers(Run& run) const {
  const PlayManagerInterface* pm = playManager.Get();
  if (!pm) return;
  if (const GameplayTimeTrackerScript* time = pm->GameplayTimeTracker()) run.score = time->GetCurrentPlayedTime();
  if (const DiamondCountTrackerScript* count = pm->DiamondCountTracker()) run.diamonds = count->GetDiamondCount();
  run.finalScore = run.score + run.diamonds * pm->DiamondScoreMultiplier();
}

void RunReportScript::CloseRun(const char* endedBy) {
  Run& run = runs.back();
  run.endedBy = endedBy;
  runOpen = false;
  // Read for every ending, so a run whose results model never appears still has numbers.
  ReadTrackers(run);
  // The results screen's model is built while the confirmed state is entered, after this
  // notification: it replaces the trackers' numbers on the next frame (or at the report).
  if (std::string(endedBy) == Name(PLAY_STATE::GAME_OVER_CONFIRMED)) {
    // Stored as an index: when the third run closes, 2 is kept.
    awaitingResults = static_cast<int>(runs.size()) - 1;
  }
}

engine::Json RunReportScript::ToJson() {
  // Called first because the report may be asked for before another Update has collected a
  // confirmed run's results.
  TakeResults();
  engine::Json out = engine::Json::Object();
  const GameManagerInterface* gm = gameManager.Get();
  // "NONE" means there is no manager to ask, while "UNKNOWN" from Name means a state value without
  // a name.
  out.Set("gameState", gm ? Name(gm->CurrentGameState()) : "NONE");
  const PlayManagerInterface* pm = playManager.Get();
  out.Set("playState", pm ? Name(pm->CurrentPlayState()) : "NONE");
  engine::Json list = engine::Json::Array();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Works on a copy, so completing an open run for the report leaves the stored one untouched
    // and still open.
    Run run = runs[i];
    const bool last = i + 1 == runs.size();
    if (last && runOpen) {
      // An open run has not been through CloseRun, so its score and diamonds are read now.
      ReadTrackers(run);
      run.endedBy = "UNFINISHED";
    }
    engine::Json entry = engine::Json::Object();
    entry.Set("score", engine::Json(static_cast<std::int64_t>(run.score)));
    entry.Set("diamonds", engine::Json(static_cast<std::int64_t>(run.diamonds)));
    entry.Set("finalScore", engine::Json(static_cast<std::int64_t>(run.finalScore)));
    entry.Set("isHighScore", run.isHighScore);
    entry.Set("secondChancesUsed", run.secondChancesUsed);
    entry.Set("endedBy", run.endedBy);
    entry.Set("secondsPlayed", engine::Json(run.secondsPlayed));
    // Null marks a run without a death, which a 0 could not tell apart from dying at once.
    entry.Set("firstDeathSeconds", run.firstDeathSeconds ? engine::Json(*run.firstDeathSeconds) : engine::Json(nullptr));
    list.Push(std::move(entry));
  }
  out.Set("runs", std::move(list));
  out.Set("prefs", MyPrefs::AllStoredKeys());
  engine::Json reported = engine::Json::Array();
  for (const std::string& id : achievements) reported.Push(id);
  out.Set("achievementsReported", std::move(reported));
  // Addresses the game opened, or in a headless or replayed run only logged.
  engine::Json opened = engine::Json::Array();
  // Without the service the list is still written, just empty, so the key is present in every
  // report.
  if (const engine::UrlOpener* urls = GetRuntime().GetService<engine::UrlOpener>()) {
    for (const std::string& address : urls->Opened()) opened.Push(address);
  }
  out.Set("opened", std::move(opened));
  return out;
}

}  // namespace game
