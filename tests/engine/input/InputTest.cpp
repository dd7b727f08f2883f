// Tests of Input: when queued events take effect, the one-transition-per-frame rule, keys, recording.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Drives Input through a Runtime: events are pushed between frames, runtime.Frame applies those
// that are due, and the resulting state is read before the next frame. Pointer and Key build the
// events; a frame of -1 leaves an event unscheduled, while a number from 0 up names the frame it
// belongs to. An event may have to wait in the queue, so several tests push a bunch at once and
// then check how it spreads over the frames. The last test records a session, saves and loads it,
// and compares a Snapshot of each replayed frame with the live one.
InputEvent Pointer(InputEvent::Type type, int button, float x, float y, std::int64_t frame = -1) {
  InputEvent e;
  e.type = type;
  e.button = button;
  e.position = {x, y};
  e.frame = frame;
  return e;
}

// Makes a press unless released is true.
InputEvent Key(std::string name, bool released = false, std::int64_t frame = -1) {
  InputEvent e;
  e.type = InputEvent::Type::KEY;
  e.key = std::move(name);
  e.released = released;
  e.frame = frame;
  return e;
}

constexpr double kFrame = 1.0 / 60.0;

TEST(Input, EventsTakeEffectAtTheNextFrameInOrder) {
  Runtime runtime;
  Input input(runtime);
  // Constructing an Input is enough to make it available as a service of its runtime.
  EXPECT_EQ(runtime.GetService<Input>(), &input);
  input.SetViewSize({540, 960});

  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.5f, 0.25f));
  input.Push(Pointer(InputEvent::Type::MOVE, 0, 0.75f, 0.5f));
  EXPECT_FALSE(input.GetButton(0));  // nothing before the frame begins
  runtime.Frame(kFrame);
  // Frames are counted from 0, so the first one run is frame 0. Scheduled events use the same
  // count.
  EXPECT_EQ(input.Frame(), 0);
  // The press and the move both apply in this frame, as a move is no transition; the pointer
  // therefore ends at the move's position, not the press's.
  EXPECT_TRUE(input.GetButtonDown(0));
  EXPECT_TRUE(input.GetButton(0));
  EXPECT_FALSE(input.GetButtonUp(0));
  EXPECT_EQ(input.PointerFraction(), Vec2(0.75f, 0.5f));
  // The fraction times the view size: 0.75 * 540 = 405 and 0.5 * 960 = 480.
  EXPECT_EQ(input.PointerPosition(), Vec2(405.0f, 480.0f));

  runtime.Frame(kFrame);  // held, no edges
  EXPECT_FALSE(input.GetButtonDown(0));
  EXPECT_TRUE(input.GetButton(0));

  input.Push(Pointer(InputEvent::Type::UP, 0, 0.1f, 0.2f));
  runtime.Frame(kFrame);
  EXPECT_TRUE(input.GetButtonUp(0));
  EXPECT_FALSE(input.GetButton(0));
  // A release carries its own position, which replaces the last one reported.
  EXPECT_EQ(input.PointerFraction(0), Vec2(0.1f, 0.2f));
}

// A button can go down or up once per frame. A second transition stops the queue there, and later
// events wait behind it so that their order is kept. The five events below take four frames: down,
// up with Escape, down, up.
TEST(Input, ASecondTransitionInOneFrameWaitsForTheNextWithEverythingAfterIt) {
  Runtime runtime;
  Input input(runtime);
  // A whole tap, a second tap and a key, all arriving before one frame.
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.1f, 0.1f));
  input.Push(Pointer(InputEvent::Type::UP, 0, 0.2f, 0.2f));
  input.Push(Key("Escape"));
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.3f, 0.3f));
  input.Push(Pointer(InputEvent::Type::UP, 0, 0.4f, 0.4f));

  struct Expected {
    bool down, up, held, back;
    Vec2 at;
  };
  // The fifth row runs with nothing queued: the edges are gone and the position stays where the
  // last release left it.
  const std::vector<Expected> frames = {
      {true, false, true, false, {0.1f, 0.1f}},
      {false, true, false, true, {0.2f, 0.2f}},  // the key rides along after the release
      {true, false, true, false, {0.3f, 0.3f}},
      {false, true, false, false, {0.4f, 0.4f}},
      {false, false, false, false, {0.4f, 0.4f}},
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    runtime.Frame(kFrame);
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(input.GetButtonDown(0), frames[i].down);
    EXPECT_EQ(input.GetButtonUp(0), frames[i].up);
    EXPECT_EQ(input.GetButton(0), frames[i].held);
    EXPECT_EQ(input.BackPressed(), frames[i].back);
    EXPECT_EQ(input.PointerFraction(0), frames[i].at);
  }
  EXPECT_EQ(input.PendingCount(), 0u);
}

TEST(Input, TheTwoButtonsAndKeysKeepTheirOwnState) {
  Runtime runtime;
  Input input(runtime);
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.1f, 0.1f));
  input.Push(Pointer(InputEvent::Type::DOWN, 1, 0.9f, 0.9f));  // a different button: same frame
  input.Push(Key("Left"));
  {
    // The capture lives for this one push, so the single warning counted belongs to button 3.
    ScopedLogCapture log;
    input.Push(Pointer(InputEvent::Type::DOWN, 3, 0.5f, 0.5f));  // no such button: dropped
    EXPECT_EQ(log.Warnings(), 1);
  }
  runtime.Frame(kFrame);
  EXPECT_TRUE(input.GetButtonDown(0));
  EXPECT_TRUE(input.GetButtonDown(1));
  EXPECT_EQ(input.PointerFraction(), Vec2(0.9f, 0.9f));  // the pointer reported last
  EXPECT_TRUE(input.GetKeyDown("Left"));
  EXPECT_TRUE(input.GetKey("Left"));
  // Asking about a button that does not exist answers false.
  EXPECT_FALSE(input.GetButton(3));

  input.Push(Key("Left"));  // a repeat while held is no new press
  // The repeated press before it must not count as a transition. If it did, this release would
  // wait a frame and GetKeyUp would still be false below.
  input.Push(Key("Left", true));
  runtime.Frame(kFrame);
  EXPECT_FALSE(input.GetKeyDown("Left"));
  EXPECT_TRUE(input.GetKeyUp("Left"));
  EXPECT_FALSE(input.GetKey("Left"));
  // Neither button was released, so both stay held while the key changes.
  EXPECT_TRUE(input.GetButton(0));
  EXPECT_TRUE(input.GetButton(1));
}

TEST(Input, ScheduledEventsApplyAtTheStartOfTheirFrame) {
  Runtime runtime;
  Input input(runtime);
  // Due in frame 3 but pushed ahead of the press for frame 1: events wait for their own frame,
  // whatever the order of the pushes.
  input.Push(Pointer(InputEvent::Type::UP, 0, 0.5f, 0.5f, 3));
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.5f, 0.5f, 1));  // pushed out of order
  runtime.Frame(kFrame);  // frame 0
  EXPECT_FALSE(input.GetButton(0));
  runtime.Frame(kFrame);  // frame 1
  EXPECT_TRUE(input.GetButtonDown(0));
  // Frame 2 has nothing scheduled.
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);  // frame 3
  EXPECT_TRUE(input.GetButtonUp(0));
  // A frame that has already begun means the next one.
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.5f, 0.5f, 2));
  // Frames 0 to 3 have run, so the event asking for frame 2 applies in this one, frame 4.
  runtime.Frame(kFrame);
  EXPECT_TRUE(input.GetButtonDown(0));
}

TEST(Input, EveryPositionOfAFrameIsKeptInOrderFromThePress) {
  Runtime runtime;
  Input input(runtime);
  input.SetViewSize({100, 200});
  // PointerPath is in view units, so dividing by the 100 by 200 view gives back the fractions that
  // were pushed.
  const auto path = [&](int button) {
    std::vector<Vec2> fractions;
    for (const Vec2 p : input.PointerPath(button)) fractions.push_back({p.x / 100.0f, p.y / 200.0f});
    return fractions;
  };
  // Multiplying by the view size and dividing again can change the last bits of a float, hence the
  // small tolerance.
  const auto near = [](const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (Vec2::Distance(got[i], want[i]) > 1e-5f) return false;
    }
    return true;
  };
  // A fast stroke: the press and its first moves in one frame, more moves and the release in
  // the next; a move reported before the press is no part of the stroke.
  input.Push(Pointer(InputEvent::Type::MOVE, 0, 0.05f, 0.5f));
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.1f, 0.5f));
  input.Push(Pointer(InputEvent::Type::MOVE, 0, 0.2f, 0.5f));
  input.Push(Pointer(InputEvent::Type::MOVE, 1, 0.9f, 0.9f));
  input.Push(Pointer(InputEvent::Type::MOVE, 0, 0.3f, 0.5f));
  runtime.Frame(kFrame);
  EXPECT_TRUE(input.GetButtonDown(0));
  // The path begins at the press: the move to 0.05 before it is left out, and the move of button 1
  // in between does not break it.
  EXPECT_TRUE(near(path(0), {{0.1f, 0.5f}, {0.2f, 0.5f}, {0.3f, 0.5f}}));
  // Button 1 was never pressed, yet its move is kept in a path of its own.
  EXPECT_TRUE(near(path(1), {{0.9f, 0.9f}}));
  EXPECT_EQ(input.PointerPath(0).back(), input.PointerPosition(0));

  input.Push(Pointer(InputEvent::Type::MOVE, 0, 0.4f, 0.5f));
  input.Push(Pointer(InputEvent::Type::MOVE, 0, 0.5f, 0.5f));
  input.Push(Pointer(InputEvent::Type::UP, 0, 0.6f, 0.5f));
  input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.7f, 0.1f));  // waits: a second transition
  runtime.Frame(kFrame);
  EXPECT_TRUE(input.GetButtonUp(0));
  // A path covers one frame, so 0.3 from the frame before is not repeated. It ends at the release,
  // as the press at 0.7 is still waiting.
  EXPECT_TRUE(near(path(0), {{0.4f, 0.5f}, {0.5f, 0.5f}, {0.6f, 0.5f}}));
  EXPECT_TRUE(path(1).empty());

  runtime.Frame(kFrame);
  EXPECT_TRUE(input.GetButtonDown(0));
  EXPECT_TRUE(near(path(0), {{0.7f, 0.1f}}));
  runtime.Frame(kFrame);
  // With no new events the path is empty; the resting position is not added to it.
  EXPECT_TRUE(path(0).empty());
  EXPECT_TRUE(input.PointerPath(2).empty());
}

// What a frame's reader sees, for comparing a session with its replay.
struct Snapshot {
  // Index 0 and 1 are the two buttons.
  bool down[2], up[2], held[2];
  Vec2 at[2];
  std::vector<Vec2> path[2];
  bool back, left;
  bool operator==(const Snapshot& o) const {
    for (int b = 0; b < 2; ++b) {
      // Path lengths are compared here, ahead of the loop, so it cannot index past the end of the
      // shorter path.
      if (down[b] != o.down[b] || up[b] != o.up[b] || held[b] != o.held[b] || !(at[b] == o.at[b]) ||
          path[b].size() != o.path[b].size()) {
        return false;
      }
      for (std::size_t i = 0; i < path[b].size(); ++i) {
        if (!(path[b][i] == o.path[b][i])) return false;
      }
    }
    return back == o.back && left == o.left;
  }
};

// Call it after a frame has run and before the next one. The paths are copied into the snapshot's
// own vectors, so they outlast the frame they describe.
Snapshot Take(const Input& input) {
  Snapshot s{};
  for (int b = 0; b < 2; ++b) {
    s.down[b] = input.GetButtonDown(b);
    s.up[b] = input.GetButtonUp(b);
    s.held[b] = input.GetButton(b);
    s.at[b] = input.PointerFraction(b);
    s.path[b] = input.PointerPath(b);
  }
  s.back = input.BackPressed();
  s.left = input.GetKey("Left");
  return s;
}

TEST(Input, ARecordedSessionReplaysToTheSameStateEveryFrame) {
  const std::string path = ::testing::TempDir() + "input_session.jsonl";
  std::vector<Snapshot> live;
  {
    // The block ends the live runtime and input before the replay begins; just the saved file and
    // the snapshots carry over.
    Runtime runtime;
    Input input(runtime);
    // Recording starts before frame 0, so the recorded frame numbers line up with those of a fresh
    // Input in the replay.
    input.StartRecording();
    for (int f = 0; f < 40; ++f) {
      // Live pushes between frames, as the device would make them, bunched up at times.
      const float t = static_cast<float>(f) / 40.0f;
      if (f == 2) input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.123456789f, 0.7f));
      if (f > 2 && f < 12) {
        // A fast stroke: several moves a frame, each of which the replay must bring back.
        input.Push(Pointer(InputEvent::Type::MOVE, 0, t, 1.0f - t));
        input.Push(Pointer(InputEvent::Type::MOVE, 0, t + 0.01f, 0.99f - t));
        input.Push(Pointer(InputEvent::Type::MOVE, 0, t + 0.02f, 0.98f - t));
      }
      if (f == 12) {
        // The release applies in frame 12, the second press has to wait for 13, and the second
        // release brings the Left key with it in 14. The replay must show the same spread.
        input.Push(Pointer(InputEvent::Type::UP, 0, t, 0.3f));
        input.Push(Pointer(InputEvent::Type::DOWN, 0, 0.9f, 0.1f));  // a quick second tap
        input.Push(Pointer(InputEvent::Type::UP, 0, 0.9f, 0.1f));
        input.Push(Key("Left"));
      }
      if (f == 20) input.Push(Pointer(InputEvent::Type::DOWN, 1, 1.0f / 3.0f, 2.0f / 3.0f));
      if (f == 21) input.Push(Key("Escape"));
      if (f == 25) {
        input.Push(Pointer(InputEvent::Type::UP, 1, 0.5f, 0.5f));
        input.Push(Key("Left", true));
      }
      runtime.Frame(kFrame);
      // One snapshot per frame, so the index in live is the frame number.
      live.push_back(Take(input));
    }
    std::string error;
    ASSERT_TRUE(InputReplay::Save(path, input.Recorded(), &error)) << error;
  }

  const ReplayLoad loaded = InputReplay::Load(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.Describe(path);
  Runtime runtime;
  Input input(runtime);
  // The whole session is queued before the first frame. That works because loaded events carry
  // their frame and wait for it.
  for (const InputEvent& e : loaded.events) input.Push(e);
  for (std::size_t f = 0; f < live.size(); ++f) {
    runtime.Frame(kFrame);
    // Stops at the first frame that differs, since later differences may just follow from it.
    ASSERT_TRUE(Take(input) == live[f]) << "frame " << f;
  }
}

}  // namespace
}  // namespace engine
