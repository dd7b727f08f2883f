// DriftwinkGame: where the executable hands over to the game: scenes, the first load, the report.
#pragma once

#include <string>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/Json.h"

namespace engine {
class Runtime;
}

namespace game {

class DriftwinkGame {
 public:
  /// The names the game runs under: the user's data folder is Quorvane/Driftwink, the window
  /// is titled Driftwink, messages start with "driftwink:" and the desktop knows it as
  /// Version::DesktopId().
  static engine::AppIdentity Identity();

  /// Reads and checks the whole tuning file and puts its values in force (GameTuning and
  /// PlayTuning). False, with a message naming the file, the key and what was expected, when
  /// anything in it is missing or wrong.
  static bool LoadTuning(const std::string& path, std::string* error);

  /// Registers every scene of the game, adds the run report keeper (it survives scene
  /// loads) and loads the boot scene, which takes the game from there. The tuning in force
  /// (GameTuning::Current()) must be set first. With `autoplay` a bot that survives scene
  /// loads plays the game through the pointer: the expert (AutoplayBotScript) or the
  /// first-time player (NoviceBotScript).
  static void Start(engine::Runtime& runtime, engine::AutoplayKind autoplay = engine::AutoplayKind::NONE);

  /// The game's part of the --report file: gameState, playState, runs, prefs,
  /// achievementsReported. Asked for once the last frame has run.
  static engine::Json Report(engine::Runtime& runtime);
};

}  // namespace game
