// Tests of the data helpers: JSON parsing and writing, designer curves, the random source.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Random.h"

namespace engine {
namespace {

// Checks three separate helpers by value: JSON text read and written, curves evaluated or built
// from JSON, and a seeded random source. A failed parse gives an empty result and fills the error
// passed by pointer, which the table tests compare case by case. Members must come out as b, a, n,
// the order they were read in.
TEST(Json, ParsesWritesAndKeepsMemberOrder) {
  const auto json = Json::Parse(R"({"b": [1, 2.5, true, null], "a": "\u201cquote\u201d", "n": -3e2})");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["b"][1].AsNumber(), 2.5);
  EXPECT_EQ((*json)["a"].AsString(), "\xE2\x80\x9Cquote\xE2\x80\x9D");
  EXPECT_EQ((*json)["n"].AsNumber(), -300);
  EXPECT_TRUE((*json)["missing"].IsNull());
  EXPECT_EQ(json->Dump(), R"({"b":[1,2.5,true,null],"a":"“quote”","n":-300})");
  // Indentation is layout only: reading the indented text back must give the same compact form.
  EXPECT_EQ(Json::Parse(json->Dump(2))->Dump(), json->Dump());
}

TEST(Json, ErrorsNameTheLineAndColumn) {
  struct Case {
    const char* text;
    int line;
    int column;
  };
  // Lines and columns count from 1. Text that ends too early is reported one past its last
  // character: "[1, 2" has five, so column 6.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }", 3, 8},
      {"[1, 2", 1, 6},               // the end of the text
      {"{} x", 1, 4},
      {"\n\n\"open", 3, 6},
      {"01", 1, 2},
      {"{\"a\": 1,}", 1, 9},        // trailing comma
      {"[1,\n 1e400]", 2, 6},        // no double holds it; its last digit
      {"[true, tru]", 1, 11},        // where reading stopped: the end of the unknown word
  };
  for (const Case& c : cases) {
    Json::ParseError error;
    EXPECT_FALSE(Json::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
    EXPECT_FALSE(error.message.empty());
    // The JSON library's own message prefix must not reach the reader.
    EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << error.message;
  }
  Json::ParseError error;
  EXPECT_FALSE(Json::Parse(std::string(300, '['), &error));
  // The 257th bracket is the one refused, so 256 open levels are still accepted.
  EXPECT_EQ(error.column, 257);
  EXPECT_NE(error.message.find("too deep"), std::string::npos);
}

TEST(Json, AKeyGivenTwiceIsRefusedAndNamedByItsPath) {
  struct Case {
    const char* text;
    const char* key;
    int line;
    int column;
  };
  // The position is the opening quote of the repeated key, column 10 in the first case. Array
  // indexes in the path count from 0, so t[1] is the second element.
  const Case cases[] = {
      {R"({"a": 1, "a": 2})", R"("a")", 1, 10},
      {"{\"game\": {\"x\": 1,\n  \"x\": {}}}", R"("game.x")", 2, 3},
      {R"({"t": [{"k": 1}, {"k": 1, "k": 2}]})", R"("t[1].k")", 1, 27},
      {R"({"a\"b": 1, "a\"b": 2})", R"("a\"b")", 1, 13},
  };
  for (const Case& c : cases) {
    Json::ParseError error;
    EXPECT_FALSE(Json::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.message.find(std::string("duplicate key ") + c.key), std::string::npos) << error.message;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
  }
  // The same name in different objects is fine.
  EXPECT_TRUE(Json::Parse(R"({"a": {"k": 1}, "b": {"k": 2}, "k": [{"k": 3}, {"k": 4}]})"));
}

TEST(Json, NumbersAreWrittenAsTheyAlwaysWere) {
  // Whole numbers as integers, others with 9 significant digits, whatever the parser would print.
  struct Case {
    double value;
    const char* text;
  };
  // 0.1f widened to double is about 0.10000000149, which nine digits cut to 0.100000001. The
  // twelve-digit whole number keeps all its digits, while 1e15 already takes an exponent. Negative
  // zero loses its sign, and NaN, which JSON cannot express, becomes null.
  const Case cases[] = {
      {0.1f, "0.100000001"},
      {10.5046659, "10.5046659"},
      {20.000000000000327, "20"},
      {-0.0, "0"},
      {3000000000.0, "3000000000"},
      {123456789012.0, "123456789012"},
      {1e15, "1e+15"},
      {1.5e-5, "1.5e-05"},
      {-2.5e20, "-2.5e+20"},
      {std::nan(""), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json(c.value).Dump(), c.text) << c.value;
}

TEST(Json, IndentedTextKeepsItsLayout) {
  Json root = Json::Object();
  root.Set("name", "line\n\"two\"\t\x01");
  root.Set("empty", Json::Array());
  Json list = Json::Array();
  list.Push(1);
  list.Push(Json::Object());
  root.Set("list", list);
  EXPECT_EQ(root.Dump(2),
            "{\n"
            "  \"name\": \"line\\n\\\"two\\\"\\t\\u0001\",\n"
            "  \"empty\": [],\n"
            "  \"list\": [\n"
            "    1,\n"
            "    {}\n"
            "  ]\n"
            "}");
}

TEST(Curve, HermiteBetweenKeysAndClampedOutside) {
  const Curve linear = Curve::Linear(0, 0, 10, 5);
  EXPECT_FLOAT_EQ(linear.Evaluate(4), 2.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(20), 5.0f);
  // Flat tangents ease in and out: the midpoint is halfway, a quarter is below a straight line.
  const Curve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
  // With flat tangents the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_EQ(Curve().Evaluate(3), 0.0f);
}

TEST(Curve, ReadsNumbersAndKeyListsAndExplainsBadOnes) {
  EXPECT_FLOAT_EQ(Curve::FromJson(Json(2.5))->Evaluate(100), 2.5f);
  // A key may give just time and value, or add its two tangents.
  const auto parsed = Curve::FromJson(*Json::Parse(R"({"keys": [[0, 1], [60, 3, 0.1, 0.1]]})"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Keys().size(), 2u);
  // All of these are valid JSON, so the refusal comes from FromJson. 1e39 fits a double but not a
  // float, whose largest value is about 3.4e38.
  for (const char* bad : {R"({"keys": []})", R"({"keys": [[0, 1], [0, 2]]})", R"({"keys": [[0, "x"]]})", R"("fast")",
                          R"({"keys": [[0, 1], [1, 1e39]]})", "-1e39"}) {
    std::string error;
    EXPECT_FALSE(Curve::FromJson(*Json::Parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Random, RangesHoldTheirBoundsAndSeedsRepeat) {
  // Both sources must be asked for the same draws in the same order; an extra call on one would
  // put them out of step.
  Random a(42), b(42);
  bool sawMax = false, sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    // The integer range leaves out its upper bound, giving 0, 1 or 2; the float range below may
    // return its maximum.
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
  // An empty range gives its bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
