// HudScreen: layout, drawing animation and pause binding of the play HUD.
#include "game/ui/PowerUpGaugeManagerScript.h"
#include "game/ui/screens/PowerUpGaugeTemplates.h"
#include "game/play/lines/InkManagerScript.h"
#include "game/ui/screens/HudScreen.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIHorizontalLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UICanvas.h"
#include "game/art/ArtLibrary.h"
#include "game/core/HudLayout.h"
#include "game/core/MyConstants.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/PlayHudMenuAnimationHandleScript.h"
#include "game/ui/PlayHudMenuUIScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Interpolation;
using engine::Vec2;
using engine::Vec3;
using Kind = ScreenStyle::ButtonKind;
using HudEvent = PlayHudMenuAnimationHandleScript::PLAY_HUD_MENU_ANIMATION_STATES;

// Builds the in-game display as a tree of objects under one screen root, together with the
// animator that drives it. BuildHudScreen creates the screen, then helpers add the scores, ink
// bar, gauge and tap hint under its content object, handing their pointers on through the
// HudScreen result or the root's script. HudController extends the common open and close states
// with a drawing cycle that two bools steer: swell, hold, return, then open again. Its tracks find
// their targets by path, so the object names given in the helpers and the path constants must
// agree.
constexpr const char* kDrawingStarted = "DrawingStarted";
constexpr const char* kInkInUse = "InkInUse";
constexpr const char* kDrawingStopped = "DrawingStopped";
// Must spell the names passed to ScreenStyle in BuildInkBar and BuildScores; renaming either
// object without its path here would leave the drawing tracks without their target.
constexpr const char* kInkBarPath = "Content/InkBar";
constexpr const char* kScoresPath = "Content/Scores";
// HudLayout sizes and offsets go into Place unconverted, so a canvas with another reference size
// would misplace everything laid out from them. The build stops instead.
static_assert(HudLayout::kReferenceWidth == engine::UICanvas::kReferenceSize.x &&
                  HudLayout::kReferenceHeight == engine::UICanvas::kReferenceSize.y,
              "the HUD's numbers are the canvas's reference pixels");

// While a line is drawn the ink bar swells and the scores step back, so the player's eye goes
// to the ink being spent.
constexpr float kDrawingSeconds = 0.18f;
// This scale and the alpha below are where the swell ends, the hold stays and the return begins.
// Sharing them makes the clips meet: the scale runs 1 to 1.12, holds 1.12, then goes 1.12 to 1.
constexpr float kInkBarDrawingScale = 1.12f;
constexpr float kScoresDrawingAlpha = 0.5f;

// Packs a state into an event as its integer value, addressed to the handler function that
// PlayHudMenuAnimationHandleScript names. The time is left at its default, so a caller that wants
// the event elsewhere in a clip sets it afterwards.
engine::AnimationEvent HudAnimationEvent(HudEvent state) {
  engine::AnimationEvent event;
  event.function = PlayHudMenuAnimationHandleScript::kAnimationEventFunction;
  event.intParameter = static_cast<int>(state);
  return event;
}

// Animates the bar's scale and the scores' alpha over the same span, so the two move in step. With
// seconds at 0 both keys of a track fall at time 0; the caller then passes equal from and to
// values, which makes the clip a fixed pose.
std::shared_ptr<AnimationClip> DrawingClip(const char* name, float seconds, float scaleFrom, float scaleTo,
                                           float alphaFrom, float alphaTo) {
  auto clip = std::make_shared<AnimationClip>(name, seconds);
  clip->AddTrack(AnimationTrack(kInkBarPath, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, scaleFrom)
                     .Key(seconds, scaleTo));
  clip->AddTrack(AnimationTrack(kScoresPath, AnimatedProperty::ALPHA, Interpolation::SMOOTH)
                     .Key(0.0f, alphaFrom)
                     .Key(seconds, alphaTo));
  return clip;
}

// Adds the drawing states to the controller that ScreenAnimation makes. A full cycle is open,
// DrawingStarted, InkInUse, DrawingStopped and back to open.
std::shared_ptr<engine::AnimatorController> HudController() {
  ScreenAnimation::Options options;
  options.openedEvents.push_back(HudAnimationEvent(HudEvent::OPEN_COMPLETED));
  // The rest values equal those the DrawingStopped clip ends on, scale 1 and alpha 1, so the
  // return to the open state brings no jump.
  options.restTracks.push_back(AnimationTrack(kInkBarPath, AnimatedProperty::SCALE).Key(0.0f, 1.0f));
  options.restTracks.push_back(AnimationTrack(kScoresPath, AnimatedProperty::ALPHA).Key(0.0f, 1.0f));
  auto controller = ScreenAnimation::MakeController(options);

  auto started = DrawingClip(kDrawingStarted, kDrawingSeconds, 1.0f, kInkBarDrawingScale, 1.0f, kScoresDrawingAlpha);
  // The event sits at 0.18 s, the clip's own length, so it reports a finished swell. A line that
  // ends sooner leaves the state before that point.
  started->AddEvent([] {
    engine::AnimationEvent e = HudAnimationEvent(HudEvent::START_DRAWING_ANIMATION_COMPLETED);
    e.time = kDrawingSeconds;
    return e;
  }());
  // A zero-length clip that keeps the bar at 1.12 and the scores at 0.5 for as long as the state
  // lasts.
  auto inUse = DrawingClip(kInkInUse, 0.0f, kInkBarDrawingScale, kInkBarDrawingScale, kScoresDrawingAlpha,
                           kScoresDrawingAlpha);
  // The swell run backwards, with its event again at the very end, once both values are back at
  // rest.
  auto stopped = DrawingClip(kDrawingStopped, kDrawingSeconds, kInkBarDrawingScale, 1.0f, kScoresDrawingAlpha, 1.0f);
  stopped->AddEvent([] {
    engine::AnimationEvent e = HudAnimationEvent(HudEvent::STOP_DRAWING_ANIMATION_COMPLETED);
    e.time = kDrawingSeconds;
    return e;
  }());

  // The two bools have separate jobs: the first starts the swell and can cancel it, the second
  // moves the swell on to the hold and ends the hold. Once in InkInUse, clearing the first bool
  // alone does not start the way back; the second must go false.
  const char* drawing = MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE;
  const char* inkUsed = MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE;
  controller->AddBool(MyConstants::PLAYHUD_MENU_OPENED_ANIMATION_BOOL_STATE)
      .AddBool(drawing)
      .AddBool(inkUsed)
      .AddState(kDrawingStarted, started)
      .AddState(kInkInUse, inUse)
      .AddState(kDrawingStopped, stopped)
      .AddBoolTransition(ScreenAnimation::kOpen, kDrawingStarted, drawing, true)
      // A line that ends before the swell has finished goes straight to the way back.
      .AddBoolTransition(kDrawingStarted, kDrawingStopped, drawing, false)
      .AddBoolTransition(kDrawingStarted, kInkInUse, inkUsed, true)
      .AddBoolTransition(kInkInUse, kDrawingStopped, inkUsed, false)
      .AddExitTransition(kDrawingStopped, ScreenAnimation::kOpen);
  // The states added here need their own way to close, so the screen can also be closed in the
  // middle of a line.
  for (const char* state : {kDrawingStarted, kInkInUse, kDrawingStopped}) ScreenAnimation::AddCloseFrom(*controller, state);
  return controller;
}

// The tap-to-jump hint's ripple: a ring that grows and fades under the fingertip.
std::shared_ptr<engine::AnimatorController> RippleController() {
  // The clip loops every 1.1 s, but the ring has faded out by 0.8 s. The remaining 0.3 s is a
  // pause between ripples, and it hides the jump in scale from 1.2 back to 0.55.
  auto clip = std::make_shared<AnimationClip>("Ripple", 1.1f, true);
  clip->AddTrack(AnimationTrack("Ripple", AnimatedProperty::SCALE, Interpolation::SMOOTH).Key(0.0f, 0.55f).Key(0.8f, 1.2f));
  clip->AddTrack(AnimationTrack("Ripple", AnimatedProperty::ALPHA).Key(0.0f, 0.95f).Key(0.8f, 0.0f).Key(1.1f, 0.0f));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Ripple", clip);
  return controller;
}

// Builds the caption, time score, diamond count and multiplier badge under one parent, and stores
// in hud the texts and the icon that are updated or aimed at later.
GameObject* BuildScores(GameObject* content, const ArtLibrary& art, HudScreen& hud) {
  GameObject* scores = ScreenStyle::Element(content, "Scores");
  scores->GetComponent<engine::UIRect>()->Stretch();
  // The group gives the parent one alpha for all its children, so a single track on Scores dims
  // the texts, icons and badge together.
  scores->AddComponent<engine::UICanvasGroup>();

  ScreenStyle::Place(ScreenStyle::Label(scores, "ScoreCaption", "SCORE", 30.0f, ScreenStyle::kMutedText, true),
                     {0.5f, 0.0f}, HudLayout::kScoreCaption.size, HudLayout::kScoreCaption.offset);
  hud.timeCountText = ScreenStyle::Label(scores, "TimeScore", "00000000", 76.0f, ScreenStyle::kText, true);
  ScreenStyle::Place(hud.timeCountText, {0.5f, 0.0f}, HudLayout::kTimeScore.size, HudLayout::kTimeScore.offset);

  GameObject* diamonds = ScreenStyle::Place(ScreenStyle::Element(scores, "Diamonds"), {1.0f, 0.0f},
                                            HudLayout::kDiamonds.size, HudLayout::kDiamonds.offset);
  engine::UIImage* icon = ScreenStyle::Image(diamonds, "Icon", Color::White());
  icon->SetSprite(art.Find(ArtLibrary::kDiamond));
  icon->SetPreserveAspect(true);
  ScreenStyle::Place(icon, {0.0f, 0.5f}, {84.0f, 84.0f}, {46.0f, 0.0f});
  hud.diamondsIcon = icon;
  hud.diamondsCountText = ScreenStyle::Label(diamonds, "Count", "0", 60.0f, ScreenStyle::kText, true);
  hud.diamondsCountText->SetAlign(engine::TextAlign::LEFT);
  ScreenStyle::Place(hud.diamondsCountText, {0.0f, 0.5f}, {164.0f, 90.0f}, {178.0f, 0.0f});

  // Shown by the HUD's script while the star power-up multiplies the time score.
  engine::UIImage* multiplier = ScreenStyle::Image(scores, "ScoreMultiplier", ScreenStyle::kGold, 32.0f);
  ScreenStyle::Place(multiplier, {0.5f, 0.0f}, HudLayout::kScoreMultiplier.size, HudLayout::kScoreMultiplier.offset);
  engine::UIImage* star = ScreenStyle::Image(&multiplier->GetGameObject(), "Star", Color::White());
  star->SetSprite(art.Find(ArtLibrary::kPowerUpStar));
  star->SetPreserveAspect(true);
  ScreenStyle::Place(star, {0.0f, 0.5f}, {72.0f, 72.0f}, {36.0f, 0.0f});
  ScreenStyle::Place(ScreenStyle::Label(&multiplier->GetGameObject(), "Text", "\u00d72 SCORE", 34.0f, ScreenStyle::kNight, true),
                     {0.5f, 0.5f}, {220.0f, 64.0f}, {26.0f, 0.0f});
  // Starts hidden. BuildHudScreen finds this object by name and hands it to the HUD's script,
  // which switches it on.
  multiplier->GetGameObject().SetActive(false);
  return scores;
}

// The track is the parent of the fill and the icon, so scaling the bar during drawing carries both
// along.
GameObject* BuildInkBar(GameObject* content, const ArtLibrary& art) {
  engine::UIImage* track = ScreenStyle::Image(content, "InkBar", ScreenStyle::kTrack, 22.0f);
  GameObject* bar =
      ScreenStyle::Place(&track->GetGameObject(), {0.5f, 0.0f}, HudLayout::kInkBar.size, HudLayout::kInkBar.offset);
  engine::UIImage* fill = ScreenStyle::Image(bar, "Fill", ScreenStyle::kCyan, 16.0f);
  // An inset of 6 on each side leaves a rim of the track visible around the fill, even when it is
  // full.
  fill->GetGameObject().GetComponent<engine::UIRect>()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
  fill->SetFillMethod(engine::UIImage::FillMethod::HORIZONTAL);
  fill->SetFillAmount(1.0f);
  engine::UIImage* icon = ScreenStyle::Image(bar, "Icon", Color::White());
  icon->SetSprite(art.Find(ArtLibrary::kPowerUpInk));
  icon->SetPreserveAspect(true);
  // The negative offset moves the icon left from the bar's left edge, clear of the fill's start.
  ScreenStyle::Place(icon, {0.0f, 0.5f}, {84.0f, 84.0f}, {-58.0f, 0.0f});
  // The ink script gets the fill image directly and so needs no lookup by name.
  bar->AddComponent<InkManagerScript>()->fillImage = fill;
  return bar;
}

// Creates the row without entries and gives the manager a template to make them from.
GameObject* BuildGauge(GameObject* content) {
  GameObject* gauge = ScreenStyle::Place(ScreenStyle::Element(content, "PowerUpGauge"), {0.5f, 0.0f},
                                         HudLayout::kPowerUpGauge.size, HudLayout::kPowerUpGauge.offset);
  auto* row = gauge->AddComponent<engine::UIHorizontalLayout>();
  row->SetSpacing(24.0f);
  row->SetRowAlign(engine::UIHorizontalLayout::Align::CENTER);
  // The row lays the entries out as the gauge adds and removes them.
  auto* manager = gauge->AddComponent<PowerUpGaugeManagerScript>();
  // Both references name the same object, the one that carries the horizontal layout, so entries
  // have to become its direct children to be lined up.
  manager->powerUpGaugeListView = gauge;
  manager->powerUpGaugeListViewAdapter = gauge;
  manager->powerUpGaugeItem = MakePowerUpGaugeItemTemplate();
  return gauge;
}

// Builds the hint and passes the script three handles: the whole hint, the picture group and the
// text line. The script must therefore already exist when this is called.
void BuildTapHint(GameObject* content, const ArtLibrary& art, PlayHudMenuUIScript& script) {
  GameObject* hint = ScreenStyle::Place(ScreenStyle::Element(content, "TapToJumpHint"), {0.5f, 1.0f}, {760.0f, 380.0f},
                                        {0.0f, -560.0f});
  // The images, their "Tap to jump" caption and the longer line under them show together each
  // time the hint shows.
  GameObject* images = ScreenStyle::Element(hint, "Images");
  images->GetComponent<engine::UIRect>()->Stretch();
  engine::UIImage* ripple = ScreenStyle::Image(images, "Ripple", ScreenStyle::kCyan);
  ripple->SetShape(engine::UIImage::Shape::RING);
  ripple->SetRingWidth(10.0f);
  ScreenStyle::Place(ripple, {0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 80.0f});
  engine::UIImage* hand = ScreenStyle::Image(images, "Hand", Color::White());
  hand->SetSprite(art.Find(ArtLibrary::kHand));
  hand->SetPreserveAspect(true);
  ScreenStyle::Place(hand, {0.5f, 0.0f}, {180.0f, 180.0f}, {0.0f, 156.0f});
  ScreenStyle::Place(ScreenStyle::Label(images, "Caption", "Tap to jump", ScreenStyle::kHeadingSize, ScreenStyle::kText, true),
                     {0.5f, 1.0f}, {760.0f, 80.0f}, {0.0f, -86.0f});
  engine::UIText* text = ScreenStyle::Label(hint, "Text", "Tap empty space to make the ball hop", ScreenStyle::kSmallSize,
                                            ScreenStyle::kMutedText);
  ScreenStyle::Place(text, {0.5f, 1.0f}, {760.0f, 56.0f}, {0.0f, -28.0f});
  // The animator sits on Images because the clip's path, "Ripple", is relative to it. Unscaled
  // time keeps the ring moving when game time is slowed or stopped.
  images->AddComponent<engine::Animator>(RippleController())->SetTimeMode(engine::AnimationTimeMode::UNSCALED);

  script.tapToJumpHint = hint;
  script.tapToJumpHintImages = images;
  script.tapToJumpHintText = &text->GetGameObject();
}

}  // namespace

// Needs a context with a canvas and art; the art pointer is dereferenced without a check. The
// result holds plain pointers to the created objects, so copying or dropping it neither duplicates
// nor destroys them.
HudScreen BuildHudScreen(const ScreenContext& context) {
  HudScreen hud;
  // No backdrop, because the playfield has to stay visible behind the HUD.
  ScreenStyle::Screen screen = ScreenStyle::MakeScreen(context.canvas, "PlayHudScreen", context.sortOrder, HudController(),
                                                       ScreenStyle::Backdrop::NONE);
  hud.root = screen.root;
  GameObject* content = screen.content;

  GameObject* scores = BuildScores(content, *context.art, hud);
  hud.inkBar = BuildInkBar(content, *context.art);
  hud.powerUpGauge = BuildGauge(content);

  engine::UIButton* pause = ScreenStyle::Button(content, "PauseButton", "II", Kind::ROUND,
                                                HudLayout::kPauseButton.size, ScreenStyle::kHeadingSize);
  ScreenStyle::Place(pause, {0.0f, 0.0f}, HudLayout::kPauseButton.size, HudLayout::kPauseButton.offset);
  // The handler receives the GUI manager as an argument and captures nothing, so the button's
  // callback stores no pointer of its own.
  ScreenStyle::Bind(pause, context.gui, [](GuiManagerScript& g) { g.OnPauseButtonPress(); });

  auto* script = hud.root->AddComponent<PlayHudMenuUIScript>();
  // Relies on BuildScores having run, and on the badge being a child of Scores under exactly this
  // name.
  script->scoreMultiplierSection = scores->FindChild("ScoreMultiplier");
  BuildTapHint(content, *context.art, *script);
  // Receives the events that HudController puts in its clips: open completed, swell completed and
  // return completed.
  hud.root->AddComponent<PlayHudMenuAnimationHandleScript>();
  return hud;
}

}  // namespace game
