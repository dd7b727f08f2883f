// CountdownScreen: one layout for the two countdowns: a big number in a ring under a caption.
#include "game/ui/screens/CountdownScreen.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/GameRestartedTimerUIScript.h"
#include "game/ui/GameResumedTimerUIScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

// Lays out two countdown screens that differ in their texts and in the script that counts.
// BuildCountdown makes the screen and returns it with the number's label, still empty; the public
// builder then adds its script to the root and gives it that label and the start value. The layout
// itself holds no timing.
struct Countdown {
  ScreenStyle::Screen screen;
  engine::UIText* number = nullptr;
};

// A light dimmer that lets touches through: the player may already draw the line that will
// catch the ball.
Countdown BuildCountdown(const ScreenContext& context, const char* name, const char* caption, const char* note) {
  Countdown countdown;
  countdown.screen = ScreenStyle::MakeScreen(context.canvas, name, context.sortOrder, ScreenAnimation::MakeController(),
                                             ScreenStyle::Backdrop::SOFT);
  engine::GameObject* content = countdown.screen.content;
  // Offsets are from the middle of the content, up being negative: the caption spans -385 to -275,
  // which leaves 85 above the ring's top at -190.
  ScreenStyle::Place(ScreenStyle::Label(content, "Caption", caption, 72.0f, ScreenStyle::kText, true), {0.5f, 0.5f},
                     {1000.0f, 110.0f}, {0.0f, -330.0f});
  engine::UIImage* ring = ScreenStyle::Image(content, "Ring", ScreenStyle::kCyan.WithAlpha(0.8f));
  ring->SetShape(engine::UIImage::Shape::RING);
  ring->SetRingWidth(14.0f);
  ScreenStyle::Place(ring, {0.5f, 0.5f}, {380.0f, 380.0f});
  countdown.number = ScreenStyle::Label(content, "Number", "", 230.0f, ScreenStyle::kText, true);
  // No offset, so the number shares the ring's centre; its 600 wide box is larger than the 380
  // ring and does not confine the text to the ring's inside.
  ScreenStyle::Place(countdown.number, {0.5f, 0.5f}, {600.0f, 300.0f});
  ScreenStyle::Place(ScreenStyle::Label(content, "Note", note, ScreenStyle::kBodySize, ScreenStyle::kMutedText), {0.5f, 0.5f},
                     {1000.0f, 70.0f}, {0.0f, 290.0f});
  return countdown;
}

}  // namespace

engine::GameObject* BuildRestartCountdownScreen(const ScreenContext& context, int startAt) {
  Countdown countdown = BuildCountdown(context, "RestartCountdownScreen", "Get ready", "A fresh run is about to start");
  auto* script = countdown.screen.root->AddComponent<GameRestartedTimerUIScript>();
  script->restartCounterText = countdown.number;
  // Set after AddComponent returns, so the script cannot read it during that call.
  script->pauseCounterStartAt = startAt;
  return countdown.screen.root;
}

engine::GameObject* BuildResumeCountdownScreen(const ScreenContext& context, int startAt) {
  Countdown countdown = BuildCountdown(context, "ResumeCountdownScreen", "Second chance!", "The ball is back in the middle");
  auto* script = countdown.screen.root->AddComponent<GameResumedTimerUIScript>();
  script->restartCounterText = countdown.number;
  script->pauseCounterStartAt = startAt;
  return countdown.screen.root;
}

}  // namespace game
