// Tests of the tuning file: the shipped file loads, and every kind of bad value is named.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "game/core/GameTuning.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

TEST(GameTuning, TheShippedFileLoads) {
  std::string error;
  const auto tuning = GameTuning::Load(std::string(DRIFTWINK_SOURCE_DIR) + "/assets/tuning.json", &error);
  ASSERT_TRUE(tuning) << error;
  EXPECT_GT(tuning->game.targetFrameRate, 0);
}

TEST(GameTuning, BadValuesNameTheFileTheKeyAndTheExpectation) {
  const std::string path = std::string(DRIFTWINK_SOURCE_DIR) + "/assets/tuning.json";
  std::ifstream in(path);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto root = *engine::Json::Parse(good);

  struct Case {
    const char* section;
    const char* key;
    engine::Json value;
    const char* expect;  // part of the message
  };
  const Case cases[] = {
      {"splash", "bannerDurationSeconds", engine::Json("long"), "splash.bannerDurationSeconds\": expected a number"},
      {"splash", "bannerDurationSeconds", engine::Json(-1.0), "got -1"},
      {"game", "targetFrameRate", engine::Json(59.5), "expected a whole number"},
      {"game", "showTestAds", engine::Json(1), "true or false"},
      // Numbers that do not fit are refused, not wrapped or cut down.
      {"game", "targetFrameRate", engine::Json(1e40), "got 1e+40"},
      {"game", "targetFrameRate", engine::Json(3000000000.0), "got 3000000000"},
      {"splash", "bannerDurationSeconds", engine::Json(1e40), "got 1e+40"},
      // The story's hero needs some time for its five journeys.
      {"story", "heroEndSeconds", engine::Json(5.0), "story.heroEndSeconds\": expected a number from 11.5"},
  };
  for (const Case& c : cases) {
    engine::Json broken = root;
    engine::Json section = broken[c.section];
    section.Set(c.key, c.value);
    broken.Set(c.section, section);
    std::string error;
    EXPECT_FALSE(GameTuning::FromJson(broken, "tuning.json", &error));
    EXPECT_NE(error.find("tuning.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }

  engine::Json missing = root;
  engine::Json title = engine::Json::Object();
  missing.Set("title", title);
  std::string error;
  EXPECT_FALSE(GameTuning::FromJson(missing, "tuning.json", &error));
  EXPECT_NE(error.find("title.maxDissolveThreshold\": expected a number from 0.001 to 10 (missing)"), std::string::npos) << error;
}

TEST(GameTuning, UnreadableAndMalformedFilesAreErrors) {
  const auto dir = testsupport::TestFolder("driftwink-tuning-test-");
  std::filesystem::create_directories(dir);
  const auto file = dir / "tuning.json";
  struct Case {
    const char* text;
    std::vector<const char*> mentions;
  };
  const Case cases[] = {
      {"{\n  \"game\": {\n    \"targetFrameRate\": 60,\n  }\n}\n", {"line 4, column 3"}},
      // A second value for a key would otherwise silently win.
      {"{\n  \"game\": {\n    \"targetFrameRate\": 60,\n    \"targetFrameRate\": 30\n  }\n}\n",
       {"line 4, column 5", "duplicate key \"game.targetFrameRate\""}},
      {"{\n  \"splash\": {\"bannerDurationSeconds\": 1e999}\n}\n", {"line 2", "1e999"}},
      {"[]", {"expected an object at the top"}},
  };
  for (const Case& c : cases) {
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(GameTuning::Load(file.string(), &error)) << c.text;
    EXPECT_EQ(error.find(file.string() + ": "), 0u) << error;
    for (const char* part : c.mentions) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(GameTuning::Load((dir / "absent.json").string(), &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  // Nor a device that never ends, nor a file far larger than any tuning.
  std::ofstream(file, std::ios::trunc) << std::string(GameTuning::kMaxFileBytes + 1, ' ');
  for (const std::string& unusable : {std::string("/dev/zero"), file.string()}) {
    EXPECT_FALSE(GameTuning::Load(unusable, &error)) << unusable;
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
// An installed game reads the data beside its own bin/ folder, even while the checkout the
// build came from is still there; without an install, the checkout's assets/.
TEST(GameTuning, TheInstalledDataWinsOverTheCheckout) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/driftwink-prefix-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const fs::path prefix = pattern;
  fs::create_directories(prefix / "bin");
  const fs::path exe = prefix / "bin" / "driftwink";
  const std::string checkout = (fs::path(DRIFTWINK_SOURCE_DIR) / "assets" / "tuning.json").string();
  EXPECT_EQ(GameTuning::PathFor(exe), checkout);

  fs::create_directories(prefix / "share" / "driftwink");
  std::ofstream(prefix / "share" / "driftwink" / "tuning.json") << "{}";
  EXPECT_EQ(GameTuning::PathFor(exe), (prefix / "share" / "driftwink" / "tuning.json").string());
  fs::remove_all(prefix);
}

}  // namespace game
