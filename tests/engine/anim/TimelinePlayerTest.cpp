// Tests of timeline playback: once through, events and actions in order, and restarts.
#include "engine/anim/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

using List = std::vector<std::string>;

// Builds a player on a 1 s clip with two events and a downward move. Events, actions and the
// finish all write to one log, so their order relative to each other can be compared.
class TimelinePlayerTest : public ::testing::Test {
 protected:
  TimelinePlayerTest() {
    // Lets a step such as Frame(3.0) pass whole instead of being cut to the usual maximum.
    runtime.GetTime().SetMaximumDeltaTime(10.0f);
    clip = std::make_shared<AnimationClip>("story", 1.0f);
    clip->AddEvent(0.0f, "start").AddEvent(0.5f, "middle");
    clip->AddTrack(
        AnimationTrack("", AnimatedProperty::POSITION).Key(0.0f, Vec3{0, 0, 0}).Key(1.0f, Vec3{0, -10, 0}));
    object = runtime.CreateObject("cut scene");
    player = object->AddComponent<TimelinePlayer>(clip);
    // The fixture itself is the subscriber here, so no extra component is needed to listen.
    player->OnAnimationEvent.Add(this, [this](const AnimationEvent& e) { log.push_back(e.function); });
    player->OnFinished.Add(this, [this] { log.push_back("finished"); });
  }

  List log;  // outlives the runtime
  Runtime runtime;
  std::shared_ptr<AnimationClip> clip;
  GameObject* object = nullptr;
  TimelinePlayer* player = nullptr;
};

TEST_F(TimelinePlayerTest, PlaysOnceWithEventsAndActionsInTimeOrder) {
  // Lies 0.25 s beyond the clip and is added before the earlier action. The duration stretches to
  // 1.25 s, and the actions still run by time.
  player->AddAction(1.25f, [this] { log.push_back("last action"); });
  player->AddAction(0.5f, [this] { log.push_back("action at middle"); });
  runtime.Frame(0.5);
  EXPECT_FALSE(player->IsPlaying()) << "nothing plays until asked";
  EXPECT_TRUE(log.empty());

  player->Play();
  runtime.Frame(0.25);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(log, List{"start"});
  // A quarter of the way from 0 to -10.
  EXPECT_NEAR(object->GetTransform().LocalPosition().y, -2.5f, 1e-4f);

  runtime.Frame(3.0);  // over the middle, the clip's end and the last action
  // "middle" and its action share the time 0.5, and the event goes first. "finished" comes after
  // everything else.
  EXPECT_EQ(log, (List{"start", "middle", "action at middle", "last action", "finished"}));
  EXPECT_FALSE(player->IsPlaying());
  // The step would have reached 3.25, but the time stops at the end of the playback.
  EXPECT_DOUBLE_EQ(player->CurrentTime(), 1.25);
  EXPECT_FLOAT_EQ(player->Duration(), 1.25f);
  EXPECT_NEAR(object->GetTransform().LocalPosition().y, -10.0f, 1e-4f);

  runtime.Frame(1.0);
  EXPECT_EQ(log.size(), 5u) << "played once";
}

TEST_F(TimelinePlayerTest, AnActionMayRestartOrStopThePlayback) {
  int restarts = 0;
  // The first run restarts the player and later ones stop it, both from inside the player's own
  // update.
  player->AddAction(0.5f, [&] {
    if (restarts++ == 0)
      player->Play();
    else
      player->Stop();
  });
  player->Play();
  runtime.Frame(0.75);  // the restart drops the rest of this frame
  // There is no second "start" yet: the restarted playback fires its event at 0 only when the next
  // frame runs.
  EXPECT_EQ(log, (List{"start", "middle"}));
  EXPECT_TRUE(player->IsPlaying());
  // Starts again from 0 and passes 0.5, where the action runs a second time and stops the player.
  runtime.Frame(0.75);
  EXPECT_EQ(log, (List{"start", "middle", "start", "middle"}));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(player->CurrentTime(), 0.0, 1e-9) << "stopped where the action ran, before time moved";
}

TEST_F(TimelinePlayerTest, PlaysOnEnableFromTheStartEachTime) {
  player->SetPlayOnEnable(true);
  // The object is already active, so it has to be switched off first for the next line to count as
  // enabling.
  object->SetActive(false);
  object->SetActive(true);
  runtime.Frame(0.75);
  object->SetActive(false);
  object->SetActive(true);
  // A restart from 0 reaches only "start" in 0.1 s. Carrying on from 0.75 would have logged
  // nothing.
  runtime.Frame(0.1);
  EXPECT_EQ(log, (List{"start", "middle", "start"}));
}

}  // namespace
}  // namespace engine
