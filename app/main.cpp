// driftwink: reads the command line and the tuning file, then runs the game until it quits.
#include <cstdio>

#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineServices.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/core/Version.h"
#include "game/flow/DriftwinkGame.h"
#include "game/services/GameServicesCatalog.h"
#include "game/services/HouseAdCard.h"

namespace {

// A tuning file that is missing or wrong stops the game before anything starts.
constexpr int kBadTuning = 3;

}  // namespace

// Each check returns its own exit code before the App is constructed, so a bad command line, file
// or tuning fails early with a message.
int main(int argc, char** argv) {
  const engine::AppIdentity identity = game::DriftwinkGame::Identity();
  const engine::CommandLineResult parsed = engine::CommandLine::Parse(argc, argv, identity.program);
  // The version is answered first, so it needs neither the file checks nor a valid tuning file.
  if (parsed.options && parsed.options->version) {
    std::printf("%s %s\n", identity.windowTitle.c_str(), std::string(game::Version::Text()).c_str());
    return 0;
  }
  if (!parsed.ShouldRun()) {
    // Text that comes with exit code 0 goes to stdout, and errors go to stderr, so redirected
    // output does not mix the two.
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  // The options are dereferenced from here on, which relies on ShouldRun() having been true. A
  // returned value is the problem to print; an empty one means the files passed.
  if (const auto problem = engine::CommandLine::CheckFiles(*parsed.options, identity.program)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return engine::CommandLine::kUsageError;
  }

  std::string error;
  if (!game::DriftwinkGame::LoadTuning(game::GameTuning::DefaultPath(), &error)) {
    std::fprintf(stderr, "%s: bad tuning file: %s\n", identity.program.c_str(), error.c_str());
    return kBadTuning;
  }

  engine::GameHooks hooks;
  hooks.houseAd = game::HouseAdCard::Content();
  hooks.gameService = game::GameServicesCatalog::Content();
  hooks.icon = game::ArtLibrary::InUse(nullptr)->Find(game::ArtLibrary::kAppIcon);
  hooks.start = [](engine::EngineServices& services, const engine::LaunchOptions& options) {
    game::DriftwinkGame::Start(services.GetRuntime(), options.autoplay);
  };
  // The game's own members are set after the engine's summary, so both end up side by side in one
  // flat report.
  hooks.report = [](engine::EngineServices& services, const engine::RunSummary& summary) {
    engine::Json report = summary.ToJson();
    const engine::Json game = game::DriftwinkGame::Report(services.GetRuntime());
    for (const auto& [key, value] : game.Members()) report.Set(key, value);
    return report;
  };
  engine::App app(*parsed.options, identity);
  return app.Run(hooks);
}
