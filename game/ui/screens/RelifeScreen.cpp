// RelifeScreen: layout, looped idle and button bindings of the second-chance offer.
#include "game/ui/screens/RelifeScreen.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/RelifeUiScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationTrack;

// Builds the second-chance offer: a card with a timer ring around the hero's picture, a quote with
// its author, and buttons to accept or decline. Its controller extends the common screen animation
// with an event for the end of opening and a looping idle that a trigger starts from the open
// state. RelifeUiScript is handed the ring, both texts, and the wait time and speed from the
// tuning, while the buttons call GuiManagerScript.
constexpr const char* kLoopedIdle = "LoopedIdle";
// The path has to follow the tree below the screen's root. Its last part is the name
// BuildRelifeScreen gives the timer; renaming only one of them leaves the scale tracks without a
// target.
constexpr const char* kTimerPath = "Content/Card/Timer";

// Starts from the common controller, which brings the open state, and adds the idle state, its
// trigger and its way to close.
std::shared_ptr<engine::AnimatorController> RelifeController() {
  ScreenAnimation::Options options;
  engine::AnimationEvent opened;
  opened.function = RelifeUiScript::kAnimationEventFunction;
  opened.intParameter = static_cast<int>(RelifeUiScript::ANIMATION_STATES::OPEN_ANIMATION_OVER);
  options.openedEvents.push_back(opened);
  // Gives 1 as the timer's resting scale, because the idle moves it as far as 1.06 and can be left
  // at any point of its cycle.
  options.restTracks.push_back(AnimationTrack(kTimerPath, AnimatedProperty::SCALE).Key(0.0f, 1.0f));
  auto controller = ScreenAnimation::MakeController(options);

  // The timer breathes while the offer waits for an answer.
  auto idle = std::make_shared<engine::AnimationClip>(kLoopedIdle, 1.4f, true);
  // The first and last keys are equal, so the loop restarts without a jump; the peak of 1.06 is at
  // half time.
  idle->AddTrack(AnimationTrack(kTimerPath, AnimatedProperty::SCALE, engine::Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f)
                     .Key(0.7f, 1.06f)
                     .Key(1.4f, 1.0f));
  const char* trigger = MyConstants::RELIFE_MENU_LOOPED_IDLE_ANIMATION_TRIGGER_STATE;
  // The trigger leads to the idle from the open state only, so it belongs after the opening. The
  // state is added before the transition that names it.
  controller->AddTrigger(trigger)
      .AddState(kLoopedIdle, idle)
      .AddTriggerTransition(ScreenAnimation::kOpen, kLoopedIdle, trigger);
  // The idle is added after the common controller was made, so it needs a close transition of its
  // own; without it a breathing offer would lack this way out.
  ScreenAnimation::AddCloseFrom(*controller, kLoopedIdle);
  return controller;
}

}  // namespace

// Needs context.art, which is dereferenced for the hero's picture. The order inside the card
// follows the offsets: those anchored at 0 go down from the top, those anchored at 1 go up from
// the bottom.
engine::GameObject* BuildRelifeScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "RelifeScreen", context.sortOrder, RelifeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {900.0f, 1380.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "Second chance?", 72.0f, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {820.0f, 110.0f}, {0.0f, 110.0f});

  engine::GameObject* timer = ScreenStyle::Place(ScreenStyle::Element(card, "Timer"), {0.5f, 0.0f}, {330.0f, 330.0f},
                                                 {0.0f, 395.0f});
  engine::UIImage* track = ScreenStyle::Image(timer, "Track", ScreenStyle::kTrack);
  track->SetShape(engine::UIImage::Shape::RING);
  track->SetRingWidth(26.0f);
  track->GetGameObject().GetComponent<engine::UIRect>()->Stretch();
  // Matches the track's shape, width and stretch, so the track shows through only where the ring
  // has drained.
  engine::UIImage* ring = ScreenStyle::Image(timer, "Ring", ScreenStyle::kCyan);
  ring->SetShape(engine::UIImage::Shape::RING);
  ring->SetRingWidth(26.0f);
  ring->SetFillMethod(engine::UIImage::FillMethod::RADIAL_360);
  ring->SetFillAmount(1.0f);
  ring->GetGameObject().GetComponent<engine::UIRect>()->Stretch();
  engine::UIImage* hero = ScreenStyle::Image(timer, "Hero", engine::Color::White());
  hero->SetSprite(context.art->Hero(ArtLibrary::HeroExpression::SURPRISED));
  hero->SetPreserveAspect(true);
  ScreenStyle::Place(hero, {0.5f, 0.5f}, {200.0f, 200.0f});

  // Quote and author start empty; the script gets both texts below. Wrapping keeps a long quote
  // within the 780 unit width.
  engine::UIText* quote = ScreenStyle::Label(card, "Quote", "", 42.0f);
  quote->SetWrap(true);
  ScreenStyle::Place(quote, {0.5f, 0.0f}, {780.0f, 230.0f}, {0.0f, 720.0f});
  engine::UIText* author = ScreenStyle::Label(card, "Author", "", ScreenStyle::kSmallSize, ScreenStyle::kMutedText);
  ScreenStyle::Place(author, {0.5f, 0.0f}, {780.0f, 60.0f}, {0.0f, 870.0f});

  const engine::Vec2 accept{740.0f, ScreenStyle::kButtonHeight};
  engine::UIButton* watch = ScreenStyle::Button(card, "WatchAdButton", "Watch an ad to continue", Kind::PRIMARY, accept,
                                                40.0f);
  ScreenStyle::Place(watch, {0.5f, 1.0f}, accept, {0.0f, -268.0f});
  ScreenStyle::Bind(watch, context.gui, [](GuiManagerScript& g) { g.OnGameRelifeOptionSelected(); });
  const engine::Vec2 decline{420.0f, 112.0f};
  engine::UIButton* no = ScreenStyle::Button(card, "DeclineButton", "No thanks", Kind::SECONDARY, decline, 40.0f);
  ScreenStyle::Place(no, {0.5f, 1.0f}, decline, {0.0f, -116.0f});
  // Declining goes to the game-over handler instead of just closing the offer.
  ScreenStyle::Bind(no, context.gui, [](GuiManagerScript& g) { g.OnGameOverConfirmedButtonPress(); });

  auto* script = screen.root->AddComponent<RelifeUiScript>();
  script->timerImage = ring;
  script->quoteText = quote;
  script->quoteAuthorText = author;
  // Both numbers are read from the tuning once, when the screen is built.
  script->waitTime = GameTuning::Current().screens.secondChanceOfferSeconds;
  script->speed = GameTuning::Current().screens.secondChanceOfferSpeed;
  return screen.root;
}

}  // namespace game
