// Tests of the data helpers: JSON parsing and writing, designer curves, the random source.
#include <gtest/gtest.h>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Random.h"

namespace engine {
namespace {

TEST(Json, ParsesWritesAndKeepsMemberOrder) {
  const auto json = Json::Parse(R"({"b": [1, 2.5, true, null], "a": "\u201cquote\u201d", "n": -3e2})");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["b"][1].AsNumber(), 2.5);
  EXPECT_EQ((*json)["a"].AsString(), "\xE2\x80\x9Cquote\xE2\x80\x9D");
  EXPECT_EQ((*json)["n"].AsNumber(), -300);
  EXPECT_TRUE((*json)["missing"].IsNull());
  EXPECT_EQ(json->Dump(), R"({"b":[1,2.5,true,null],"a":"“quote”","n":-300})");
  EXPECT_EQ(Json::Parse(json->Dump(2))->Dump(), json->Dump());
}

TEST(Json, ErrorsNameTheLineAndColumn) {
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c : {Case{"{\n  \"a\": 1,\n  \"b\": }", 3}, Case{"[1, 2", 1}, Case{"{} x", 1},
                        Case{"\n\n\"open", 3}, Case{"01", 1}}) {
    Json::ParseError error;
    EXPECT_FALSE(Json::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
}

TEST(Curve, HermiteBetweenKeysAndClampedOutside) {
  const Curve linear = Curve::Linear(0, 0, 10, 5);
  EXPECT_FLOAT_EQ(linear.Evaluate(4), 2.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(20), 5.0f);
  // Flat tangents ease in and out: the midpoint is halfway, a quarter is below a straight line.
  const Curve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_EQ(Curve().Evaluate(3), 0.0f);
}

TEST(Curve, ReadsNumbersAndKeyListsAndExplainsBadOnes) {
  EXPECT_FLOAT_EQ(Curve::FromJson(Json(2.5))->Evaluate(100), 2.5f);
  const auto parsed = Curve::FromJson(*Json::Parse(R"({"keys": [[0, 1], [60, 3, 0.1, 0.1]]})"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Keys().size(), 2u);
  for (const char* bad : {R"({"keys": []})", R"({"keys": [[0, 1], [0, 2]]})", R"({"keys": [[0, "x"]]})", R"("fast")"}) {
    std::string error;
    EXPECT_FALSE(Curve::FromJson(*Json::Parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Random, RangesHoldTheirBoundsAndSeedsRepeat) {
  Random a(42), b(42);
  bool sawMax = false, sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = a.Range(0, 3);
    EXPECT_EQ(n, b.Range(0, 3));
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);
    sawMin |= n == 0;
    sawMax |= n == 2;
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
