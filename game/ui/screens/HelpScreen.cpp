// HelpScreen: the rows, their looping demonstrations and the back binding of the help screen.
#include "game/ui/screens/HelpScreen.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/ui/AnimatedDescriptionText.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/HelpMenuUIScript.h"
#include "game/ui/ScoreSectionScript.h"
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

// Reference pixels of a row: its picture on the left, its words on the right.
constexpr float kRowWidth = 920.0f;
constexpr float kRowHeight = 168.0f;
constexpr float kRowGap = 10.0f;
// Also the size of the Demo elements, whose children are placed from the centre, so the picture's
// edges lie 120 to the sides and 80 up and down.
constexpr Vec2 kPicture{240.0f, 160.0f};
constexpr float kTextSize = 34.0f;

struct Row {
  GameObject* row;
  GameObject* picture;  // its children are placed around the picture's centre
};

// Takes the row's top edge and places its centre: a top of 130 with the usual 168 gives 130 + 84 =
// 214. The height changes the row only, not the picture.
Row MakeRow(GameObject* card, const char* name, float top, const std::string& text, float height = kRowHeight) {
  GameObject* row = ScreenStyle::Place(ScreenStyle::Element(card, name), {0.5f, 0.0f}, {kRowWidth, height},
                                       {0.0f, top + height * 0.5f});
  engine::UIImage* frame = ScreenStyle::Image(row, "Picture", ScreenStyle::kTrack.WithAlpha(0.55f), 24.0f);
  ScreenStyle::Place(frame, {0.0f, 0.5f}, kPicture, {kPicture.x * 0.5f, 0.0f});
  engine::UIText* words = ScreenStyle::Label(row, "Text", text, kTextSize);
  words->SetAlign(engine::TextAlign::LEFT);
  words->SetWrap(true);
  // Starts the words 268 from the left, 28 after the picture, and leaves them 652 of the row's
  // 920.
  words->GetGameObject().GetComponent<engine::UIRect>()->Stretch(kPicture.x + 28.0f, 0.0f, 0.0f, 0.0f);
  return {row, &frame->GetGameObject()};
}

engine::UIImage* Sprite(GameObject* parent, const char* name, const ArtLibrary& art, const char* sprite, Vec2 size,
                        Vec2 at) {
  engine::UIImage* image = ScreenStyle::Image(parent, name, Color::White());
  image->SetSprite(art.Find(sprite));
  image->SetPreserveAspect(true);
  ScreenStyle::Place(image, {0.5f, 0.5f}, size, at);
  return image;
}

// A looping timeline on unscaled time, so the pictures move over a paused game too; started
// by the help screen's script when it shows the demonstration.
engine::TimelinePlayer* Loop(GameObject* object, std::shared_ptr<AnimationClip> clip) {
  // The clip finds its targets by child names below this object: "Bar/Fill" is a grandchild and an
  // empty name the object itself. A child renamed in BuildHelpScreen must be renamed in its clip
  // too.
  auto* player = object->AddComponent<engine::TimelinePlayer>(std::move(clip));
  player->SetTimeMode(engine::AnimationTimeMode::UNSCALED);
  return player;
}

// The hand draws a line from left to right; the ball drops onto it and bounces.
std::shared_ptr<AnimationClip> DrawClip() {
  auto clip = std::make_shared<AnimationClip>("DragToDraw", 2.6f, true);
  // Grows rightwards because Bar puts the pivot on the left end. It starts at 0.001 of its width,
  // 0.17 of 170, too thin to see.
  clip->AddTrack(AnimationTrack("Line", AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, Vec3{0.001f, 1.0f, 1.0f})
                     .Key(0.9f, Vec3{1.0f, 1.0f, 1.0f}));
  // Gone at 2.5, before the loop restarts at 2.6, so the jump back to a thin line is not seen.
  clip->AddTrack(AnimationTrack("Line", AnimatedProperty::ALPHA).Key(0.0f, 1.0f).Key(2.1f, 1.0f).Key(2.5f, 0.0f));
  // Offsets from the hand's place in the layout, x -75, so it ends at 75. Times and smoothing
  // equal the line's, which keeps the hand near the growing end; change both together.
  clip->AddTrack(AnimationTrack("Hand", AnimatedProperty::POSITION, Interpolation::SMOOTH)
                     .Key(0.0f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(0.9f, Vec3{150.0f, 0.0f, 0.0f}));
  clip->AddTrack(AnimationTrack("Hand", AnimatedProperty::ALPHA).Key(0.0f, 1.0f).Key(0.9f, 1.0f).Key(1.2f, 0.0f));
  // Offsets from the ball resting on the line.
  clip->AddTrack(AnimationTrack("Ball", AnimatedProperty::POSITION)
                     .Key(0.0f, Vec3{0.0f, -40.0f, 0.0f})
                     .Key(0.9f, Vec3{0.0f, -40.0f, 0.0f})
                     .Key(1.25f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(1.6f, Vec3{0.0f, -30.0f, 0.0f})
                     .Key(1.95f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(2.2f, Vec3{0.0f, -12.0f, 0.0f})
                     .Key(2.45f, Vec3{0.0f, 0.0f, 0.0f}));
  return clip;
}

// A short tap makes a small hop; a press held (the ring fills) makes a high jump.
std::shared_ptr<AnimationClip> JumpClip() {
  auto clip = std::make_shared<AnimationClip>("TapToJump", 3.0f, true);
  // Negative y is up. The ball hops 26 between 0.3 and 0.8 seconds, waits on the ground, and jumps
  // 62 from 1.8, the moment the Hold ring is full.
  clip->AddTrack(AnimationTrack("Ball", AnimatedProperty::POSITION)
                     .Key(0.0f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(0.3f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(0.55f, Vec3{0.0f, -26.0f, 0.0f})
                     .Key(0.8f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(1.8f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(2.2f, Vec3{0.0f, -62.0f, 0.0f})
                     .Key(2.6f, Vec3{0.0f, 0.0f, 0.0f}));
  clip->AddTrack(AnimationTrack("Hold", AnimatedProperty::SCALE)
                     .Key(0.0f, 0.001f)
                     .Key(1.0f, 0.001f)
                     .Key(1.8f, 1.0f)
                     .Key(1.9f, 0.001f));
  clip->AddTrack(AnimationTrack("Caption", AnimatedProperty::ACTIVE).Key(0.0f, 0.0f).Key(1.0f, 1.0f).Key(2.6f, 0.0f));
  return clip;
}

// The ink bar drains while a line is drawn, refills slowly, and the ink bottle tops it up.
std::shared_ptr<AnimationClip> InkClip() {
  auto clip = std::make_shared<AnimationClip>("InkRefill", 4.0f, true);
  // Falls to a quarter (45 of 180) in 1.2 seconds, wins back 0.3 over the next 1.4, then the last
  // 0.45 within 0.3 seconds. It ends full, as it began, so the loop has no jump.
  clip->AddTrack(AnimationTrack("Bar/Fill", AnimatedProperty::SCALE)
                     .Key(0.0f, Vec3{1.0f, 1.0f, 1.0f})
                     .Key(1.2f, Vec3{0.25f, 1.0f, 1.0f})
                     .Key(2.6f, Vec3{0.55f, 1.0f, 1.0f})
                     .Key(2.9f, Vec3{1.0f, 1.0f, 1.0f})
                     .Key(4.0f, Vec3{1.0f, 1.0f, 1.0f}));
  clip->AddTrack(AnimationTrack("Line", AnimatedProperty::SCALE)
                     .Key(0.0f, Vec3{0.001f, 1.0f, 1.0f})
                     .Key(1.2f, Vec3{1.0f, 1.0f, 1.0f}));
  clip->AddTrack(AnimationTrack("Line", AnimatedProperty::ALPHA).Key(0.0f, 1.0f).Key(1.4f, 1.0f).Key(1.8f, 0.0f));
  clip->AddTrack(AnimationTrack("Bottle", AnimatedProperty::POSITION, Interpolation::SMOOTH)
                     .Key(0.0f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(2.3f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(2.9f, Vec3{-80.0f, 40.0f, 0.0f}));
  // Shown around the quick refill: fully in by 2.3, before the fill starts to leap at 2.6, and out
  // by 2.95, just after it is full.
  clip->AddTrack(AnimationTrack("Bottle", AnimatedProperty::ALPHA).Key(0.0f, 0.0f).Key(2.0f, 0.0f).Key(2.3f, 1.0f)
                     .Key(2.8f, 1.0f).Key(2.95f, 0.0f));
  return clip;
}

// A diamond shows, blinks faster and faster, and is gone; then the next.
std::shared_ptr<AnimationClip> BlinkClip() {
  auto clip = std::make_shared<AnimationClip>("DiamondBlink", 3.0f, true);
  // STEP holds a value until the next key, so the diamond switches between bright and dim with no
  // fade.
  AnimationTrack blink("Diamond", AnimatedProperty::ALPHA, Interpolation::STEP);
  blink.Key(0.0f, 1.0f);
  // The gaps shrink from 0.35 to 0.15 seconds, which makes the blinking speed up.
  const float offs[] = {1.2f, 1.55f, 1.85f, 2.1f, 2.3f, 2.45f, 2.6f};
  // Even entries dim and odd ones restore, so the seventh, at 2.6, leaves the diamond dim before
  // it vanishes at 2.75. The bound must match the length of offs.
  for (int i = 0; i < 7; ++i) blink.Key(offs[i], i % 2 == 0 ? 0.15f : 1.0f);
  blink.Key(2.75f, 0.0f);
  clip->AddTrack(blink);
  return clip;
}

// Three taps, one mark each, and the enemy bursts.
std::shared_ptr<AnimationClip> EnemyClip() {
  auto clip = std::make_shared<AnimationClip>("EnemyTaps", 2.8f, true);
  for (int i = 0; i < 3; ++i) {
    // Gives 0.4, 0.85 and 1.3. These are the moments the Hand scale track below dips to 0.85, so a
    // mark appears with its tap; the two are written separately and must be changed together.
    const float at = 0.4f + 0.45f * static_cast<float>(i);
    clip->AddTrack(AnimationTrack("Mark" + std::to_string(i), AnimatedProperty::ACTIVE).Key(0.0f, 0.0f).Key(at, 1.0f));
    clip->AddTrack(AnimationTrack("Hand", AnimatedProperty::POSITION)
                       .Key(0.0f, Vec3{0.0f, 0.0f, 0.0f}));
  }
  clip->AddTrack(AnimationTrack("Hand", AnimatedProperty::SCALE)
                     .Key(0.0f, 1.0f).Key(0.35f, 1.0f).Key(0.4f, 0.85f).Key(0.55f, 1.0f)
                     .Key(0.8f, 1.0f).Key(0.85f, 0.85f).Key(1.0f, 1.0f)
                     .Key(1.25f, 1.0f).Key(1.3f, 0.85f).Key(1.45f, 1.0f));
  // The burst starts at 1.35, just after the third tap at 1.3, and swells the enemy while the
  // alpha track fades it out.
  clip->AddTrack(AnimationTrack("Enemy", AnimatedProperty::SCALE).Key(0.0f, 1.0f).Key(1.35f, 1.0f).Key(1.7f, 1.6f));
  clip->AddTrack(AnimationTrack("Enemy", AnimatedProperty::ALPHA).Key(0.0f, 1.0f).Key(1.35f, 1.0f).Key(1.7f, 0.0f)
                     .Key(2.6f, 0.0f).Key(2.8f, 1.0f));
  return clip;
}

// Popped, a countdown, and the ball is back.
std::shared_ptr<AnimationClip> SecondChanceClip() {
  auto clip = std::make_shared<AnimationClip>("SecondChance", 4.0f, true);
  clip->AddTrack(AnimationTrack("Popped", AnimatedProperty::ACTIVE).Key(0.0f, 1.0f).Key(1.0f, 0.0f));
  const char* counts[] = {"Count3", "Count2", "Count1"};
  for (int i = 0; i < 3; ++i) {
    // The numbers take turns: 1.0 to 1.6, 1.6 to 2.2 and 2.2 to 2.8, which is where Back comes on.
    // A new start or step here means moving that 2.8 too.
    const float from = 1.0f + 0.6f * static_cast<float>(i);
    clip->AddTrack(AnimationTrack(counts[i], AnimatedProperty::ACTIVE).Key(0.0f, 0.0f).Key(from, 1.0f).Key(from + 0.6f, 0.0f));
  }
  clip->AddTrack(AnimationTrack("Back", AnimatedProperty::ACTIVE).Key(0.0f, 0.0f).Key(2.8f, 1.0f));
  return clip;
}

// A pulsing icon, each a little after the one before.
std::shared_ptr<AnimationClip> PulseClip(float delay) {
  auto clip = std::make_shared<AnimationClip>("Pulse", 2.0f, true);
  // The longest delay in use, 0.9, puts the peak at 1.15 and the end at 1.4, inside the 2.0 second
  // loop; a delay above 1.5 would run past it. With delay 0 the first two keys coincide, with the
  // same value.
  clip->AddTrack(AnimationTrack("", AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f).Key(delay, 1.0f).Key(delay + 0.25f, 1.2f).Key(delay + 0.5f, 1.0f));
  return clip;
}

// The position passed in is the bar's centre, but the pin is made at the left end: 170 wide at x 0
// is pinned at -85. Half the height as corner radius rounds the ends.
engine::UIImage* Bar(GameObject* parent, const char* name, Color color, Vec2 size, Vec2 at) {
  engine::UIImage* bar = ScreenStyle::Image(parent, name, color, size.y * 0.5f);
  // The pivot on the left end: a scale grows it from there.
  bar->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.5f, 0.5f}, size, {at.x - size.x * 0.5f, at.y}, {0.0f, 0.5f});
  return bar;
}

}  // namespace

// Stacks the rows down one card; a row's picture holds a small scene of named children, moved by a
// clip that finds them by those names. Some scenes are handed to HelpMenuUIScript, which shows
// them, and those marked play-on-enable start by themselves. The score scene has no clip, as the
// script does its counting. context.art must not be null, since it is dereferenced at once.
engine::GameObject* BuildHelpScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  const ArtLibrary& art = *context.art;
  const GameTuning& tuning = GameTuning::Current();
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "HelpScreen", context.sortOrder, ScreenAnimation::MakeController());
  GameObject* card = ScreenStyle::Card(screen.content, {1000.0f, 1860.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "How to play", ScreenStyle::kHeadingSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {900.0f, 90.0f}, {0.0f, 70.0f});

  auto* help = screen.root->AddComponent<HelpMenuUIScript>();
  help->maxElapsedScoreTime = tuning.help.sampleScoreRestartSeconds;
  auto* flipBook = screen.root->AddComponent<AnimatedDescriptionText>();
  flipBook->frameRate = tuning.help.flipBookSecondsPerPicture;
  for (const char* name : ArtLibrary::kHandDragFrames) flipBook->dragFrames.push_back(art.Find(name));
  for (const char* name : ArtLibrary::kHandTapFrames) flipBook->tapFrames.push_back(art.Find(name));

  // Top edge of the next row, moved on by each call of next(), so the order of the calls is the
  // order on the card. The tops come out as 130, 308, 486, 664, 842, 1020, 1198 and, after the
  // taller power-up row, 1498.
  float top = 130.0f;
  auto next = [&top](float height = kRowHeight) {
    const float at = top;
    top += height + kRowGap;
    return at;
  };

  // Drawing a line.
  Row draw = MakeRow(card, "DrawRow", next(), "Drag to draw a line: the ball lands and bounces on it. Each line crumbles after a while.");
  // A separate element the size of the picture, so showing or hiding the scene leaves the
  // picture's frame in place.
  GameObject* drawDemo = ScreenStyle::Place(ScreenStyle::Element(draw.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  // The line at y 24; the ball rests on it; the hand's fingertip (near the top of its picture)
  // rides along it.
  Bar(drawDemo, "Line", ScreenStyle::kCyan, {170.0f, 12.0f}, {0.0f, 24.0f});
  // Half of 48 below -6 is 18, the top edge of the 12 high line at 24, so the ball just touches
  // it.
  Sprite(drawDemo, "Ball", art, ArtLibrary::kHeroNormal, {48.0f, 48.0f}, {0.0f, -6.0f});
  engine::UIImage* dragHand = Sprite(drawDemo, "Hand", art, ArtLibrary::kHandDragFrames[0], {64.0f, 64.0f}, {-75.0f, 50.0f});
  Loop(drawDemo, DrawClip());
  help->dragToDrawObject = drawDemo;
  flipBook->dragImageHolder = dragHand;

  // Jumping.
  Row jump = MakeRow(card, "JumpRow", next(), "Tap empty space to jump. Hold the press for a higher jump.");
  GameObject* jumpDemo = ScreenStyle::Place(ScreenStyle::Element(jump.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  Bar(jumpDemo, "Ground", ScreenStyle::kCyan, {120.0f, 10.0f}, {-30.0f, 50.0f});
  Sprite(jumpDemo, "Ball", art, ArtLibrary::kHeroHappy, {52.0f, 52.0f}, {-30.0f, 20.0f});
  engine::UIImage* hold = ScreenStyle::Image(jumpDemo, "Hold", ScreenStyle::kGold.WithAlpha(0.8f));
  hold->SetShape(engine::UIImage::Shape::RING);
  hold->SetRingWidth(6.0f);
  ScreenStyle::Place(hold, {0.5f, 0.5f}, {56.0f, 56.0f}, {62.0f, -34.0f});
  engine::UIImage* tapHand = Sprite(jumpDemo, "Hand", art, ArtLibrary::kHandTapFrames[0], {80.0f, 80.0f}, {62.0f, 6.0f});
  ScreenStyle::Place(ScreenStyle::Label(jumpDemo, "Caption", "hold", 26.0f, ScreenStyle::kGold, true), {0.5f, 0.5f},
                     {90.0f, 34.0f}, {62.0f, -66.0f});
  Loop(jumpDemo, JumpClip());
  help->tapToJumpHint = jumpDemo;
  flipBook->tapImageHolder = tapHand;

  // Ink.
  Row ink = MakeRow(card, "InkRow", next(), "Lines use ink, which refills while you are not drawing. An ink bottle fills it at once.");
  GameObject* inkDemo = ScreenStyle::Place(ScreenStyle::Element(ink.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  engine::UIImage* track = Bar(inkDemo, "Bar", ScreenStyle::kTrack, {180.0f, 22.0f}, {0.0f, -44.0f});
  // Must be a child of the track for the clip's path "Bar/Fill" to find it.
  engine::UIImage* fill = ScreenStyle::Image(&track->GetGameObject(), "Fill", ArtLibrary::kInkTokenColor, 11.0f);
  // Anchored and pivoted on the left, so shrinking its x scale empties the bar towards that end.
  fill->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.0f, 0.5f}, {180.0f, 22.0f}, {0.0f, 0.0f}, {0.0f, 0.5f});
  Bar(inkDemo, "Line", ScreenStyle::kCyan, {150.0f, 10.0f}, {0.0f, 40.0f});
  Sprite(inkDemo, "Bottle", art, ArtLibrary::kPowerUpInk, {56.0f, 56.0f}, {80.0f, 10.0f});
  Loop(inkDemo, InkClip());
  help->showInkRefill = inkDemo;

  // Diamonds, with the sample diamond count.
  Row diamonds = MakeRow(card, "DiamondRow", next(), "Catch diamonds before they blink out. Each one adds to your final score.");
  GameObject* diamondDemo = ScreenStyle::Place(ScreenStyle::Element(diamonds.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  Sprite(diamondDemo, "Diamond", art, ArtLibrary::kDiamond, {70.0f, 70.0f}, {-50.0f, 0.0f});
  Sprite(diamondDemo, "Icon", art, ArtLibrary::kDiamond, {34.0f, 34.0f}, {30.0f, 0.0f});
  engine::UIText* diamondsText = ScreenStyle::Label(diamondDemo, "DiamondsText", "0", 40.0f, ScreenStyle::kText, true);
  diamondsText->SetAlign(engine::TextAlign::LEFT);
  ScreenStyle::Place(diamondsText, {0.5f, 0.5f}, {70.0f, 50.0f}, {85.0f, 0.0f});
  // Starts when the scene becomes active, on top of being handed to the script; the line, jump and
  // ink scenes leave this flag alone.
  Loop(diamondDemo, BlinkClip())->SetPlayOnEnable(true);
  help->showDiamondCollect = diamondDemo;
  help->diamondsText = diamondsText;

  // The score, counting.
  Row score = MakeRow(card, "ScoreRow", next(),
                      "Your score counts up while the ball stays alive; at the end each diamond adds " +
                          std::to_string(tuning.play.diamondScoreMultiplier) + " more.");
  GameObject* scoreDemo = ScreenStyle::Place(ScreenStyle::Element(score.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  scoreDemo->AddComponent<ScoreSectionScript>();
  ScreenStyle::Place(ScreenStyle::Label(scoreDemo, "ScoreCaption", "SCORE", 24.0f, ScreenStyle::kMutedText, true),
                     {0.5f, 0.5f}, {220.0f, 30.0f}, {0.0f, -30.0f});
  engine::UIText* scoreText = ScreenStyle::Label(scoreDemo, "ScoreText", "00000000", 40.0f, ScreenStyle::kGold, true);
  ScreenStyle::Place(scoreText, {0.5f, 0.5f}, {230.0f, 50.0f}, {0.0f, 12.0f});
  help->showScoreIncrease = scoreDemo;
  help->scoreText = scoreText;

  // Enemies.
  Row enemies = MakeRow(card, "EnemyRow", next(), "Spiked enemies pop the ball. Tap one three times to burst it.");
  GameObject* enemyDemo = ScreenStyle::Place(ScreenStyle::Element(enemies.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  Sprite(enemyDemo, "Enemy", art, ArtLibrary::kEnemy, {84.0f, 84.0f}, {-40.0f, -6.0f});
  // The marks stand at x -70, -40 and -10, centred under the enemy at -40. Mark0 to Mark2 are the
  // names EnemyClip looks for.
  for (int i = 0; i < 3; ++i) {
    engine::UIImage* mark = ScreenStyle::Image(enemyDemo, "Mark" + std::to_string(i), ScreenStyle::kGold);
    mark->SetShape(engine::UIImage::Shape::ELLIPSE);
    ScreenStyle::Place(mark, {0.5f, 0.5f}, {16.0f, 16.0f}, {-70.0f + 30.0f * static_cast<float>(i), 56.0f});
  }
  Sprite(enemyDemo, "Hand", art, ArtLibrary::kHand, {70.0f, 70.0f}, {50.0f, 20.0f});
  Loop(enemyDemo, EnemyClip())->SetPlayOnEnable(true);

  // The power-ups, each by its icon.
  const float powerUpHeight = 290.0f;
  // The height goes in twice, once to move the cursor and once to size the row; with differing
  // values the next row would overlap this one or leave a hole.
  Row powerUps = MakeRow(card, "PowerUpRow", next(powerUpHeight), "", powerUpHeight);
  // MakeRow has made the picture already; this row hides it and uses the full width for its list.
  powerUps.picture->SetActive(false);
  struct PowerUp {
    const char* name;
    const char* sprite;
    const char* text;
  };
  const PowerUp kinds[] = {
      {"Shield", ArtLibrary::kPowerUpShield, "Shield: the ball bounces off an enemy unharmed"},
      {"Magnet", ArtLibrary::kPowerUpMagnet, "Magnet: pulls nearby diamonds to the ball"},
      {"Star", ArtLibrary::kPowerUpStar, "Star: your score counts up faster"},
      {"Ink", ArtLibrary::kPowerUpInk, "Ink bottle: fills your ink at once"},
  };
  ScreenStyle::Place(ScreenStyle::Label(powerUps.row, "Heading", "Catch power-ups; the gauge shows what is left of each.",
                                        kTextSize),
                     {0.5f, 0.0f}, {kRowWidth, 44.0f}, {0.0f, 22.0f});
  for (int i = 0; i < 4; ++i) {
    // Centres at 80, 138, 196 and 254. The last item, 56 high, ends at 282, inside the row's 290;
    // a fifth would need a taller row.
    const float y = 80.0f + 58.0f * static_cast<float>(i);
    GameObject* item = ScreenStyle::Place(ScreenStyle::Element(powerUps.row, kinds[i].name), {0.5f, 0.0f},
                                          {kRowWidth - 120.0f, 56.0f}, {0.0f, y});
    engine::UIImage* icon = Sprite(item, "Icon", art, kinds[i].sprite, {52.0f, 52.0f}, {0.0f, 0.0f});
    // Sprite put the icon at the item's centre; this moves it to the left edge, spanning 4 to 56,
    // ahead of the words at 76.
    ScreenStyle::Place(icon, {0.0f, 0.5f}, {52.0f, 52.0f}, {30.0f, 0.0f});
    // The player sits on the icon itself, as PulseClip's track has an empty path. The delays are
    // 0, 0.3, 0.6 and 0.9, so the pulse runs down the list.
    Loop(&icon->GetGameObject(), PulseClip(0.3f * static_cast<float>(i)))->SetPlayOnEnable(true);
    engine::UIText* words = ScreenStyle::Label(item, "Text", kinds[i].text, 32.0f);
    words->SetAlign(engine::TextAlign::LEFT);
    words->GetGameObject().GetComponent<engine::UIRect>()->Stretch(76.0f, 0.0f, 0.0f, 0.0f);
  }

  // The second chance.
  Row chance = MakeRow(card, "SecondChanceRow", next(),
                       "Popped? You may get a second chance: watch a short video, and play on after a countdown.");
  GameObject* chanceDemo = ScreenStyle::Place(ScreenStyle::Element(chance.picture, "Demo"), {0.5f, 0.5f}, kPicture);
  Sprite(chanceDemo, "Popped", art, ArtLibrary::kHeroDead, {80.0f, 80.0f}, {0.0f, 0.0f});
  const char* counts[] = {"Count3", "Count2", "Count1"};
  for (int i = 0; i < 3; ++i) {
    // 3 - i pairs Count3 with the digit 3. The numbers lie on top of one another and of the two
    // ball pictures; SecondChanceClip gives each its own stretch of time.
    engine::UIText* count = ScreenStyle::Label(chanceDemo, counts[i], std::to_string(3 - i), 72.0f, ScreenStyle::kGold, true);
    ScreenStyle::Place(count, {0.5f, 0.5f}, {120.0f, 100.0f}, {0.0f, 0.0f});
  }
  Sprite(chanceDemo, "Back", art, ArtLibrary::kHeroHappy, {80.0f, 80.0f}, {0.0f, 0.0f});
  Loop(chanceDemo, SecondChanceClip())->SetPlayOnEnable(true);

  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", "Back", Kind::PRIMARY, {420.0f, 112.0f});
  // The centre is at 1776 on the 1860 high card, so the button begins at 1720. The last row ends
  // at 1498 + 168 = 1666, leaving 54, too little for another row.
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, 112.0f}, {0.0f, -84.0f});
  ScreenStyle::Bind(back, context.gui, [](GuiManagerScript& g) { g.OnBackPressed(); });
  return screen.root;
}

}  // namespace game
