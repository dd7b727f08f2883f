// Tests of replay files: line-numbered problems, and a write/read round trip that keeps values exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputReplay.h"

namespace engine {
namespace {

// Feeds replay text to InputReplay::Parse and checks what comes back in a ReplayLoad: the events
// when Ok() holds, or a list of problems when a line is bad. A problem carries a line number and a
// message; numbers start at 1 and blank lines count. The tests go from good input, through single
// bad lines, to several bad lines and a file that cannot be opened. The last one builds events in
// memory, passes them through InputReplay::Write and Parse, and compares them field by field.
TEST(InputReplay, ReadsEachEventKind) {
  const ReplayLoad load = InputReplay::Parse(
      "{\"frame\": 120, \"type\": \"down\", \"button\": 0, \"x\": 0.5, \"y\": 0.7}\n"
      "\n"
      "{\"frame\": 121, \"type\": \"move\", \"button\": 1, \"x\": 0, \"y\": 1, \"note\": \"ok\"}\r\n"
      "{\"frame\": 121, \"type\": \"up\", \"button\": 0, \"x\": 1, \"y\": 0}\n"
      "{\"frame\": 300, \"type\": \"key\", \"key\": \"Escape\"}\n"
      "{\"frame\": 301, \"type\": \"key\", \"key\": \"Left\", \"released\": true}");
  // Six lines give five events: the blank line makes none. The CRLF ending, the extra "note"
  // field, two events sharing frame 121 and the missing final newline must all be accepted.
  ASSERT_TRUE(load.Ok()) << load.Describe("test");
  ASSERT_EQ(load.events.size(), 5u);
  EXPECT_EQ(load.events[0].frame, 120);
  EXPECT_EQ(load.events[0].type, InputEvent::Type::DOWN);
  EXPECT_EQ(load.events[0].position, Vec2(0.5f, 0.7f));
  EXPECT_EQ(load.events[1].type, InputEvent::Type::MOVE);
  EXPECT_EQ(load.events[1].button, 1);
  EXPECT_EQ(load.events[2].type, InputEvent::Type::UP);
  EXPECT_EQ(load.events[3].type, InputEvent::Type::KEY);
  EXPECT_EQ(load.events[3].key, "Escape");
  EXPECT_FALSE(load.events[3].released);
  EXPECT_TRUE(load.events[4].released);
}

TEST(InputReplay, MalformedLinesAreReportedWithTheirNumbers) {
  struct Case {
    const char* line;
    const char* problem;  // part of the message
  };
  // The expected text is a fragment of the message. Missing, mistyped and out-of-range values may
  // share one: an x of 1.5 and an x given as the string "0.5" both have to name "x".
  const std::vector<Case> cases = {
      {"{\"frame\": 5, \"type\": \"down\", \"button\": 0, \"x\": 0.5", "not valid JSON"},
      {"[1, 2]", "one object"},
      {"{\"type\": \"down\", \"button\": 0, \"x\": 0.5, \"y\": 0.5}", "missing \"frame\""},
      {"{\"frame\": -1, \"type\": \"up\", \"button\": 0, \"x\": 0.5, \"y\": 0.5}", "\"frame\""},
      {"{\"frame\": 2.5, \"type\": \"up\", \"button\": 0, \"x\": 0.5, \"y\": 0.5}", "\"frame\""},
      {"{\"frame\": 5, \"type\": \"tap\", \"button\": 0, \"x\": 0.5, \"y\": 0.5}", "unknown type \"tap\""},
      {"{\"frame\": 5, \"button\": 0, \"x\": 0.5, \"y\": 0.5}", "missing \"type\""},
      {"{\"frame\": 5, \"type\": \"down\", \"button\": 2, \"x\": 0.5, \"y\": 0.5}", "\"button\""},
      {"{\"frame\": 5, \"type\": \"down\", \"x\": 0.5, \"y\": 0.5}", "\"button\""},
      {"{\"frame\": 5, \"type\": \"move\", \"button\": 0, \"x\": 1.5, \"y\": 0.5}", "\"x\""},
      {"{\"frame\": 5, \"type\": \"move\", \"button\": 0, \"x\": 0.5}", "\"y\""},
      {"{\"frame\": 5, \"type\": \"move\", \"button\": 0, \"x\": \"0.5\", \"y\": 0.5}", "\"x\""},
      {"{\"frame\": 5, \"type\": \"key\"}", "\"key\""},
      {"{\"frame\": 5, \"type\": \"key\", \"key\": \"\"}", "\"key\""},
      {"{\"frame\": 5, \"type\": \"key\", \"key\": \"A\", \"released\": 1}", "\"released\""},
  };
  for (const Case& c : cases) {
    // A good line before and after, so the number and the recovery are both checked.
    const std::string text = std::string("{\"frame\": 1, \"type\": \"key\", \"key\": \"A\"}\n") +
                             c.line + "\n{\"frame\": 9, \"type\": \"key\", \"key\": \"B\"}\n";
    const ReplayLoad load = InputReplay::Parse(text);
    SCOPED_TRACE(c.line);
    // ASSERT rather than EXPECT, because the checks below index problems[0] and would read past an
    // empty vector.
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.problems[0].line, 2);
    EXPECT_NE(load.problems[0].message.find(c.problem), std::string::npos) << load.problems[0].message;
    EXPECT_TRUE(load.events.empty());  // a bad replay is never half played
  }
}

TEST(InputReplay, EveryBadLineIsReportedIncludingFramesThatGoBack) {
  const ReplayLoad load = InputReplay::Parse(
      "{\"frame\": 10, \"type\": \"key\", \"key\": \"A\"}\n"
      "\n"
      "{\"frame\": 4, \"type\": \"key\", \"key\": \"A\"}\n"
      "garbage\n"
      "{\"frame\": 12, \"type\": \"key\", \"key\": \"A\"}\n");
  ASSERT_EQ(load.problems.size(), 2u);
  EXPECT_EQ(load.problems[0].line, 3);
  EXPECT_NE(load.problems[0].message.find("before frame 10"), std::string::npos);
  EXPECT_EQ(load.problems[1].line, 4);
  // "run.jsonl:3:" is 12 characters: the name passed to Describe, then the line of the first
  // problem.
  EXPECT_EQ(load.Describe("run.jsonl").substr(0, 12), "run.jsonl:3:");

  const ReplayLoad missing = InputReplay::Load(::testing::TempDir() + "no/such/replay.jsonl");
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_EQ(missing.problems[0].line, 0);
}

TEST(InputReplay, WritingAndReadingBackKeepsEveryValueExactly) {
  std::vector<InputEvent> events(5);
  events[0].type = InputEvent::Type::DOWN;
  events[0].button = 1;
  // Neither 1/3 nor 0.1 is exact in binary, so a writer that rounded to a few digits would bring
  // back a different float.
  events[0].position = {1.0f / 3.0f, 0.1f};
  events[0].frame = 7;
  events[1].type = InputEvent::Type::MOVE;
  events[1].position = {0.123456789f, 0.999999f};
  // Same frame as the event before it: equal frames are in order, a smaller one is not.
  events[1].frame = 7;
  events[2].type = InputEvent::Type::KEY;
  events[2].key = "Escape";
  events[2].released = true;
  events[2].frame = 100000;
  events[3].type = InputEvent::Type::HOVER;
  events[3].position = {0.25f, 0.75f};
  events[3].frame = 100001;
  events[4].type = InputEvent::Type::HOVER;  // the mouse left the view
  // The flag has to survive on a HOVER event too, not just on a KEY.
  events[4].released = true;
  events[4].frame = 100002;

  const std::string text = InputReplay::Write(events);
  // Pins the written form: field order, no spaces, and nine significant digits, which are enough
  // to restore a float exactly. So 1/3 is written as 0.333333343 and 0.1 as 0.100000001.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "{\"frame\":7,\"type\":\"down\",\"button\":1,\"x\":0.333333343,\"y\":0.100000001}");
  const ReplayLoad load = InputReplay::Parse(text);
  ASSERT_TRUE(load.Ok()) << load.Describe("written");
  // The loop indexes both vectors by the same i, so the sizes must match first.
  ASSERT_EQ(load.events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(load.events[i].type, events[i].type);
    EXPECT_EQ(load.events[i].button, events[i].button);
    EXPECT_EQ(load.events[i].position, events[i].position);
    EXPECT_EQ(load.events[i].key, events[i].key);
    EXPECT_EQ(load.events[i].released, events[i].released);
    EXPECT_EQ(load.events[i].frame, events[i].frame);
  }
}

}  // namespace
}  // namespace engine
