// Tests of the game service views' texts on every value a database file can hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/GameServiceViews.h"

namespace engine {
namespace {

TEST(GameServiceViews, NumbersAreGroupedByThousandsToTheExtremes) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-1234567, "-1,234,567"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameServiceViews::Number(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace engine
