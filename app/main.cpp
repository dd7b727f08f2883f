// driftwink: reads the command line, then runs the game's frames until it quits.
#include <cstdio>

#include "app/ShowcaseScene.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"

int main(int argc, char** argv) {
  const engine::CommandLineResult parsed = engine::CommandLine::Parse(argc, argv);
  if (!parsed.ShouldRun()) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (const auto problem = engine::CommandLine::CheckFiles(*parsed.options)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return engine::CommandLine::kUsageError;
  }
  engine::GameHooks hooks;
  hooks.start = [](engine::EngineServices& services, const engine::LaunchOptions&) {
    app::ShowcaseScene::Start(services);
  };
  engine::App app(*parsed.options);
  return app.Run(hooks);
}
