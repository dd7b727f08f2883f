// Tests of the play pieces' tuning: the shipped file loads whole, and a bad play value is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/core/GameTuning.h"
#include "game/flow/DriftwinkGame.h"
#include "game/play/PlayTuning.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

const std::string kShipped = std::string(DRIFTWINK_SOURCE_DIR) + "/assets/tuning.json";

TEST(PlayTuning, TheShippedFileLoadsWithTheArcadeCurve) {
  std::string error;
  ASSERT_TRUE(DriftwinkGame::LoadTuning(kShipped, &error)) << error;
  const DifficultyManagerDef& d = PlayTuning::Current().difficulty;
  // Calm for the first half minute, enemies (level 1) after about a minute or twenty diamonds.
  EXPECT_LT(d.playTimeThresholdForDiffcultyIncreaseMap.Evaluate(30.0f), 1.0f);
  EXPECT_NEAR(d.playTimeThresholdForDiffcultyIncreaseMap.Evaluate(60.0f), 1.0f, 0.05f);
  EXPECT_NEAR(d.diamondThresholdForDiffcultyIncreaseMap.Evaluate(20.0f), 1.0f, 0.05f);
  GameTuning::SetCurrent(GameTuning{});
  PlayTuning::SetCurrent(PlayTuning{});
}

TEST(PlayTuning, ABadPlayValueStopsTheLoadAndNamesTheKey) {
  auto root = *GameTuning::ReadFile(kShipped, nullptr);
  engine::Json enemies = root["enemies"];
  enemies.Set("tapsToBurst", engine::Json(0));
  root.Set("enemies", enemies);
  engine::Json diamonds = root["diamonds"];
  diamonds.Set("lifetimeSecondsByLevel", engine::Json("short"));
  root.Set("diamonds", diamonds);
  std::string error;
  EXPECT_FALSE(PlayTuning::FromJson(root, "tuning.json", &error));
  // The first problem in reading order is the one reported.
  EXPECT_NE(error.find("diamonds.lifetimeSecondsByLevel\": expected a curve"), std::string::npos) << error;

  const auto dir = testsupport::TestFolder("driftwink-play-tuning-");
  std::filesystem::create_directories(dir);
  std::ofstream((dir / "tuning.json").string()) << root.Dump(2);
  EXPECT_FALSE(DriftwinkGame::LoadTuning((dir / "tuning.json").string(), &error));
  std::filesystem::remove_all(dir);
}

TEST(PlayTuning, TheDragToleranceIsAShareOfTheViewHeight) {
  const auto root = *GameTuning::ReadFile(kShipped, nullptr);
  std::string error;
  const std::optional<PlayTuning> shipped = PlayTuning::FromJson(root, "tuning.json", &error);
  ASSERT_TRUE(shipped) << error;
  EXPECT_FLOAT_EQ(shipped->input.maxDragToleranceViewHeights, 0.01f);
  // The old figure in world units (read as 15% of the view) or none at all is refused.
  for (const double bad : {0.15, 0.0}) {
    SCOPED_TRACE(bad);
    engine::Json copy = root;
    engine::Json input = copy["input"];
    input.Set("maxDragToleranceViewHeights", engine::Json(bad));
    copy.Set("input", input);
    EXPECT_FALSE(PlayTuning::FromJson(copy, "tuning.json", &error));
    EXPECT_NE(error.find("input.maxDragToleranceViewHeights"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace game
