// ResultsScreen: layout, new-best branch and button bindings of the results screen.
#include "game/ui/screens/ResultsScreen.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/ui/GameoverUIScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Interpolation;

// Builds the results card: a new-best badge, rows for time score and diamonds, the final score,
// and buttons for what comes next. Its controller extends the common screen animation with two
// branches out of the open state, one that shows the badge with a pop and one that keeps it off,
// each chosen by its own bool. GameoverUIScript is handed the three number texts, while the badge
// is left to the animation tracks, which find it by path.
constexpr const char* kHighScore = "HighScore";
constexpr const char* kNotHighScore = "NotHighScore";
// Both paths end in names given in BuildResultsScreen, "NewBest" and "FinalScore". Rename them
// together, or the tracks lose their targets.
constexpr const char* kNewBestPath = "Content/Card/NewBest";
constexpr const char* kFinalScorePath = "Content/Card/FinalScore";

// Starts from the common controller, asks for an OPEN_COMPLETED event when the screen has opened,
// and adds the two result states with their transitions.
std::shared_ptr<engine::AnimatorController> ResultsController() {
  ScreenAnimation::Options options;
  engine::AnimationEvent opened;
  opened.function = GameoverUIScript::kAnimationEventFunction;
  opened.intParameter = static_cast<int>(GameoverUIScript::ANIMATION_STATE::OPEN_COMPLETED);
  options.openedEvents.push_back(opened);
  // ACTIVE tracks use 0 for off and 1 for on. These two rest values undo what the new-best clip
  // changes, the visible badge and the swollen score, so one result does not carry over to the
  // next.
  options.restTracks.push_back(AnimationTrack(kNewBestPath, AnimatedProperty::ACTIVE).Key(0.0f, 0.0f));
  options.restTracks.push_back(AnimationTrack(kFinalScorePath, AnimatedProperty::SCALE).Key(0.0f, 1.0f));
  auto controller = ScreenAnimation::MakeController(options);

  // The badge is on from the first key and grows from 0.3 past full size to 1.15 at 0.3 s, then
  // settles at 1. The final score swells to 1.12 on the same key times, so the two move as one.
  auto best = std::make_shared<AnimationClip>(kHighScore, 0.5f);
  // STEP fits an on/off value, which has no meaning between its keys.
  best->AddTrack(AnimationTrack(kNewBestPath, AnimatedProperty::ACTIVE, Interpolation::STEP).Key(0.0f, 1.0f));
  best->AddTrack(AnimationTrack(kNewBestPath, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 0.3f)
                     .Key(0.3f, 1.15f)
                     .Key(0.5f, 1.0f));
  best->AddTrack(AnimationTrack(kFinalScorePath, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f)
                     .Key(0.3f, 1.12f)
                     .Key(0.5f, 1.0f));
  // A zero-length pose: it only keeps the badge off, with nothing to play.
  auto notBest = std::make_shared<AnimationClip>(kNotHighScore, 0.0f);
  notBest->AddTrack(AnimationTrack(kNewBestPath, AnimatedProperty::ACTIVE, Interpolation::STEP).Key(0.0f, 0.0f));

  // Two bools instead of one leave room for "not decided yet": while both are false, neither
  // branch is taken and the screen stays open as it is.
  const char* isBest = MyConstants::GAMEOVER_MENU_HIGHSCORE_ANIMATION_BOOL_STATE;
  const char* isNotBest = MyConstants::GAMEOVER_MENU_NOT_HIGHSCORE_ANIMATION_BOOL_STATE;
  // The last argument of each transition is the value its bool must have, so a branch is taken
  // when its bool is true.
  controller->AddBool(isBest)
      .AddBool(isNotBest)
      .AddState(kHighScore, best)
      .AddState(kNotHighScore, notBest)
      .AddBoolTransition(ScreenAnimation::kOpen, kHighScore, isBest, true)
      .AddBoolTransition(ScreenAnimation::kOpen, kNotHighScore, isNotBest, true);
  // Each result state needs its own way to close, since by then the screen has left the open
  // state.
  ScreenAnimation::AddCloseFrom(*controller, kHighScore);
  ScreenAnimation::AddCloseFrom(*controller, kNotHighScore);
  return controller;
}

// A caption on the left and its value on the right, on one line of the card.
engine::UIText* Row(engine::GameObject* card, const char* name, const char* caption, float y) {
  engine::GameObject* row = ScreenStyle::Place(ScreenStyle::Element(card, name), {0.5f, 0.0f}, {760.0f, 90.0f}, {0.0f, y});
  engine::UIText* label = ScreenStyle::Label(row, "Caption", caption, ScreenStyle::kBodySize, ScreenStyle::kMutedText);
  label->SetAlign(engine::TextAlign::LEFT);
  // The row's 760 units are split in half: the caption gives up 380 on the right and the value 380
  // on the left, so the two boxes meet without overlapping.
  label->GetGameObject().GetComponent<engine::UIRect>()->Stretch(0.0f, 0.0f, 380.0f, 0.0f);
  engine::UIText* value = ScreenStyle::Label(row, "Value", "0", 56.0f, ScreenStyle::kText, true);
  value->SetAlign(engine::TextAlign::RIGHT);
  value->GetGameObject().GetComponent<engine::UIRect>()->Stretch(380.0f, 0.0f, 0.0f, 0.0f);
  // Only the value is returned, as the part that changes; a caller that needs the row can reach it
  // as the value's parent.
  return value;
}

}  // namespace

// Needs context.art for the star and diamond pictures. Everything on the card is placed by its
// distance from the top, so a taller element means moving those below it by hand.
engine::GameObject* BuildResultsScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "ResultsScreen", context.sortOrder, ResultsController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {900.0f, 1380.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "Game over", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {820.0f, 120.0f}, {0.0f, 110.0f});

  engine::UIImage* best = ScreenStyle::Image(card, "NewBest", ScreenStyle::kGold, 40.0f);
  ScreenStyle::Place(best, {0.5f, 0.0f}, {400.0f, 80.0f}, {0.0f, 228.0f});
  // Star and text are children of the badge, so they are switched and scaled with it.
  engine::UIImage* star = ScreenStyle::Image(&best->GetGameObject(), "Star", engine::Color::White());
  star->SetSprite(context.art->Find(ArtLibrary::kPowerUpStar));
  star->SetPreserveAspect(true);
  ScreenStyle::Place(star, {0.0f, 0.5f}, {90.0f, 90.0f}, {44.0f, 0.0f});
  ScreenStyle::Place(ScreenStyle::Label(&best->GetGameObject(), "Text", "New best!", ScreenStyle::kBodySize,
                                        ScreenStyle::kNight, true),
                     {0.5f, 0.5f}, {300.0f, 80.0f}, {36.0f, 0.0f});
  // Off from the start; the new-best clip is what switches it on.
  best->GetGameObject().SetActive(false);

  engine::UIText* score = Row(card, "TimeScoreRow", "Time score", 340.0f);
  engine::UIText* diamonds = Row(card, "DiamondsRow", "Diamonds", 440.0f);
  // The value's parent is the diamonds row, so the icon is laid out on that line. It is placed 300
  // from the row's left edge, inside the caption's half and clear of the number.
  engine::UIImage* gem = ScreenStyle::Image(diamonds->GetGameObject().Parent(), "Icon", engine::Color::White());
  gem->SetSprite(context.art->Find(ArtLibrary::kDiamond));
  gem->SetPreserveAspect(true);
  ScreenStyle::Place(gem, {0.0f, 0.5f}, {70.0f, 70.0f}, {300.0f, 0.0f});

  ScreenStyle::Place(ScreenStyle::Image(card, "Divider", ScreenStyle::kTrack, 2.0f), {0.5f, 0.0f}, {760.0f, 4.0f},
                     {0.0f, 540.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "FinalCaption", "Final score", ScreenStyle::kBodySize, ScreenStyle::kMutedText),
                     {0.5f, 0.0f}, {760.0f, 70.0f}, {0.0f, 610.0f});
  // Starts at "0" and is passed to the script. The new-best clip scales this same object through
  // kFinalScorePath.
  engine::UIText* final = ScreenStyle::Label(card, "FinalScore", "0", 112.0f, ScreenStyle::kCyan, true);
  ScreenStyle::Place(final, {0.5f, 0.0f}, {820.0f, 140.0f}, {0.0f, 712.0f});

  // One size serves both the button's creation and its placement, so the two can't drift apart.
  const engine::Vec2 wide{700.0f, ScreenStyle::kButtonHeight};
  engine::UIButton* again = ScreenStyle::Button(card, "PlayAgainButton", "Play again", Kind::PRIMARY, wide);
  ScreenStyle::Place(again, {0.5f, 0.0f}, wide, {0.0f, 900.0f});
  ScreenStyle::Bind(again, context.gui, [](GuiManagerScript& g) { g.OnPlayAgainButtonClicked(); });
  engine::UIButton* menu = ScreenStyle::Button(card, "MainMenuButton", "Main menu", Kind::SECONDARY, wide);
  ScreenStyle::Place(menu, {0.5f, 0.0f}, wide, {0.0f, 1046.0f});
  ScreenStyle::Bind(menu, context.gui, [](GuiManagerScript& g) { g.OnMainMenuClciked(); });
  // Two of these at x -180 and 180 leave a gap of 20 and span 700 in all, the same width as the
  // buttons above.
  const engine::Vec2 half{340.0f, 112.0f};
  engine::UIButton* boards = ScreenStyle::Button(card, "LeaderboardsButton", "Leaderboards", Kind::SECONDARY, half, 38.0f);
  ScreenStyle::Place(boards, {0.5f, 0.0f}, half, {-180.0f, 1190.0f});
  ScreenStyle::Bind(boards, context.gui, [](GuiManagerScript& g) { g.OnLeaderboardsButtonTapped(); });
  engine::UIButton* share = ScreenStyle::Button(card, "ShareButton", "Share", Kind::SECONDARY, half, 38.0f);
  ScreenStyle::Place(share, {0.5f, 0.0f}, half, {180.0f, 1190.0f});
  ScreenStyle::Bind(share, context.gui, [](GuiManagerScript& g) { g.OnShareScreenshotClicked(); });

  // The script sits on the screen's root and gets direct pointers to the texts, so it does not
  // depend on their names or on the layout.
  auto* script = screen.root->AddComponent<GameoverUIScript>();
  script->score = score;
  script->diamondsCount = diamonds;
  script->finalScore = final;
  return screen.root;
}

}  // namespace game
