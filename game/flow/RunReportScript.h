// RunReportScript: keeps a record of every run of this launch for the --report file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Ref.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {

/// Lives beside the game manager (it survives scene loads) and follows the play manager's
/// states once the play scene is there. A run begins when a played game is counted (a first
/// start or a restart) and ends at the confirmed game over, or when it is restarted or quit
/// from the pause menu; a run still going at exit is "UNFINISHED". Its play time grows on every
/// frame the play manager is in GAME_PLAYING.
class RunReportScript : public engine::Component {
 public:
  struct Run {
    std::int64_t score = 0;
    std::int64_t diamonds = 0;
    std::int64_t finalScore = 0;
    bool isHighScore = false;
    int secondChancesUsed = 0;
    std::string endedBy;  ///< empty while the run goes on
    /// Game seconds spent playing (pauses, the second-chance offer and countdowns left out).
    double secondsPlayed = 0.0;
    /// secondsPlayed when the hero was first lost in the run; none while it never was.
    std::optional<double> firstDeathSeconds;
  };

  /// Runs of this launch, oldest first; the last may still be going.
  const std::vector<Run>& Runs() const { return runs; }
  /// Achievement identifiers in the order they were reported to the game service.
  const std::vector<std::string>& AchievementsReported() const { return achievements; }
  void NoteAchievementReported(const std::string& id) { achievements.push_back(id); }

  /// The game's part of the report: gameState, playState, runs, prefs, achievementsReported,
  /// opened (every address opened, or only logged in a run that opens nothing).
  engine::Json ToJson();

  static const char* Name(GameManagerScript::GAME_STATE state);
  static const char* Name(PlayManagerScript::PLAY_STATE state);

  void Update() override;
  void OnDestroy() override;

 private:
  void PlayStateEntered(PlayManagerScript::PLAY_STATE state);
  void CloseRun(const char* endedBy);
  /// The current trackers' values into the open run.
  void ReadTrackers(Run& run) const;
  void TakeResults();
  /// Notes every unlock request of the game services manager once it exists.
  void WatchGameServices();

  engine::Ref<PlayManagerInterface> playManager;
  engine::Ref<GameManagerInterface> gameManager;
  // The game services manager whose unlock requests are noted (it comes at the ready screen).
  engine::Ref<GameServicesManagerScript> gameServices;
  std::vector<Run> runs;
  bool runOpen = false;
  int awaitingResults = -1;  // index of a run whose results screen model is still to be read
  std::vector<std::string> achievements;
};

}  // namespace game
