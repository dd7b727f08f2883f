// ReadyScreen: layout, hint animation and button bindings of the ready-to-start screen.
#include "game/ui/screens/ReadyScreen.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/ui/ReadyToStartUIScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::GameObject;
using engine::Interpolation;
using engine::Vec2;
using engine::Vec3;
using Kind = ScreenStyle::ButtonKind;

// The hint's stroke: the hand draws it from left to right, then both fade and it starts over.
constexpr float kStrokeLength = 560.0f;
// One loop of 1.8 s: the stroke is complete at 1.1 s, stroke and hand stay lit until 1.4 s, and
// both fade out over the last 0.4 s.
constexpr float kHintLoopSeconds = 1.8f;
constexpr float kDrawSeconds = 1.1f;

// Makes a controller with one looping state and no triggers or bools, so nothing has to drive the
// hint. The track names "Stroke" and "Hand" are the children that BuildHint creates under the
// object with the animator.
std::shared_ptr<engine::AnimatorController> HintController() {
  auto clip = std::make_shared<AnimationClip>("DragToDraw", kHintLoopSeconds, true);
  // A scale of 0.001 leaves about half a unit of the 560 unit stroke, so it seems to start from
  // nothing.
  clip->AddTrack(AnimationTrack("Stroke", AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, Vec3{0.001f, 1.0f, 1.0f})
                     .Key(kDrawSeconds, Vec3{1.0f, 1.0f, 1.0f}));
  clip->AddTrack(AnimationTrack("Stroke", AnimatedProperty::ALPHA)
                     .Key(0.0f, 0.9f)
                     .Key(kDrawSeconds + 0.3f, 0.9f)
                     .Key(kHintLoopSeconds, 0.0f));
  // The hand travels exactly the stroke's length, with the same key times and smoothing as the
  // stroke's scale. Changing one track without the other would part the hand from the growing end
  // of the line.
  clip->AddTrack(AnimationTrack("Hand", AnimatedProperty::POSITION, Interpolation::SMOOTH)
                     .Key(0.0f, Vec3{0.0f, 0.0f, 0.0f})
                     .Key(kDrawSeconds, Vec3{kStrokeLength, 0.0f, 0.0f}));
  // The loop ends with the hand transparent, so it fades in over the first 0.15 s instead of
  // popping up. The stroke needs no such fade, being almost without length at that point.
  clip->AddTrack(AnimationTrack("Hand", AnimatedProperty::ALPHA)
                     .Key(0.0f, 0.0f)
                     .Key(0.15f, 1.0f)
                     .Key(kDrawSeconds + 0.3f, 1.0f)
                     .Key(kHintLoopSeconds, 0.0f));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Drag", clip);
  return controller;
}

// Builds the hint under the screen's content and returns its root, which the caller passes to the
// screen's script. The child names matter: the clip finds "Stroke" and "Hand" by them, and
// BuildReadyScreen looks up "StartNote".
GameObject* BuildHint(GameObject* content, const ArtLibrary& art) {
  GameObject* hint = ScreenStyle::Place(ScreenStyle::Element(content, "DragHint"), {0.5f, 0.5f}, {860.0f, 420.0f},
                                        {0.0f, 20.0f});

  engine::UIImage* stroke = ScreenStyle::Image(hint, "Stroke", ScreenStyle::kCyan, 9.0f);
  // Pivot on the left end, so the stroke grows from where the hand starts.
  stroke->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.5f, 0.3f}, {kStrokeLength, 18.0f},
                                                              {-kStrokeLength * 0.5f, 0.0f}, {0.0f, 0.5f});

  engine::UIImage* hand = ScreenStyle::Image(hint, "Hand", engine::Color::White());
  hand->SetSprite(art.Find(ArtLibrary::kHand));
  hand->SetPreserveAspect(true);
  // The fingertip is near the top of the picture: drop the picture so the tip rides the stroke.
  ScreenStyle::Place(hand, {0.5f, 0.3f}, {200.0f, 200.0f}, {-kStrokeLength * 0.5f, 86.0f});

  engine::UIText* caption = ScreenStyle::Label(hint, "Caption", "Drag to draw a line", ScreenStyle::kHeadingSize,
                                               ScreenStyle::kText, true);
  ScreenStyle::Place(caption, {0.5f, 1.0f}, {860.0f, 80.0f}, {0.0f, -70.0f});
  engine::UIText* note = ScreenStyle::Label(hint, "StartNote", "Your first line starts the run", ScreenStyle::kSmallSize,
                                            ScreenStyle::kMutedText);
  ScreenStyle::Place(note, {0.5f, 1.0f}, {860.0f, 60.0f}, {0.0f, -10.0f});

  auto* animator = hint->AddComponent<engine::Animator>(HintController());
  // Unscaled time keeps the hint moving even if the game's clock is slowed or stopped.
  animator->SetTimeMode(engine::AnimationTimeMode::UNSCALED);
  return hint;
}

}  // namespace

// Lays out the tagline, the hint, six menu buttons and the quit button, then adds the script that
// controls the hint. The script comes after the hint because it is given the hint object and the
// note inside it.
GameObject* BuildReadyScreen(const ScreenContext& context) {
  // Backdrop::NONE asks for no backdrop behind this screen, while the pause, second-chance and
  // results screens leave that argument at its default.
  ScreenStyle::Screen screen = ScreenStyle::MakeScreen(context.canvas, "ReadyToStartScreen", context.sortOrder,
                                                       ScreenAnimation::MakeController(),
                                                       ScreenStyle::Backdrop::NONE);
  GameObject* content = screen.content;

  engine::UIText* tagline = ScreenStyle::Label(content, "Tagline", "Draw lines \u00b7 Catch diamonds \u00b7 Stay alive",
                                               ScreenStyle::kSmallSize, ScreenStyle::kMutedText);
  ScreenStyle::Place(tagline, {0.5f, 0.0f}, {1000.0f, 60.0f}, {0.0f, 640.0f});

  // The art library is dereferenced here, so the context must carry one.
  GameObject* hint = BuildHint(content, *context.art);

  // Two rows of three at the bottom, clear of the drawing area.
  struct Entry {
    const char* name;
    const char* label;
    void (*action)(GuiManagerScript&);
  };
  // The outer index is the row and the inner one the column, so moving an entry in the table moves
  // its button on the screen. All six are SECONDARY, which is why the table has no kind.
  const Entry rows[2][3] = {
      {{"HowToPlayButton", "How to play", [](GuiManagerScript& g) { g.OnHelpButtonPressed(); }},
       {"StoryButton", "Story", [](GuiManagerScript& g) { g.OnStoryButtonPressed(); }},
       {"ExtrasButton", "Extras", [](GuiManagerScript& g) { g.OnExtrasButtonPressed(); }}},
      {{"SettingsButton", "Settings", [](GuiManagerScript& g) { g.OnSettingsButtonPressed(); }},
       {"LeaderboardsButton", "Leaderboards", [](GuiManagerScript& g) { g.OnLeaderboardsButtonTapped(); }},
       {"AchievementsButton", "Achievements", [](GuiManagerScript& g) { g.OnAchievementsButtonTapped(); }}},
  };
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Entry& e = rows[row][column];
      engine::UIButton* button = ScreenStyle::Button(content, e.name, e.label, Kind::SECONDARY, {324.0f, 116.0f}, 38.0f);
      // Subtracting 1 centres the columns: 0, 1 and 2 give x of -346, 0 and 346, which leaves 22
      // between buttons 324 wide. Offsets are negative because they go up from the bottom edge;
      // the rows are 146 apart, a gap of 30 at a height of 116.
      ScreenStyle::Place(button, {0.5f, 1.0f}, {324.0f, 116.0f},
                         {(static_cast<float>(column) - 1.0f) * 346.0f, row == 0 ? -390.0f : -244.0f});
      ScreenStyle::Bind(button, context.gui, e.action);
    }
  }

  // The desktop's way out, below the rest; it asks before leaving.
  engine::UIButton* quit = ScreenStyle::Button(content, "QuitGameButton", "Quit game", Kind::SECONDARY, {324.0f, 96.0f},
                                               34.0f);
  ScreenStyle::Place(quit, {0.5f, 1.0f}, {324.0f, 96.0f}, {0.0f, -110.0f});
  ScreenStyle::Bind(quit, context.gui, [](GuiManagerScript& g) { g.OnExitGameButtonPressed(); });

  // These settings are read once, while the screen is being built.
  const GameTuning::ReadyHint& tuning = GameTuning::Current().readyHint;
  auto* ready = screen.root->AddComponent<ReadyToStartUIScript>();
  ready->dragToDrawObject = hint;
  // Found by name among the hint's children, so it has to match the label made in BuildHint.
  ready->howToDrawTextHintImages = hint->FindChild("StartNote");
  // This field is fed from a setting counted in played games, not in time; the cooldown after it
  // is the one that takes seconds.
  ready->maxTimeToForceHintFromFirstLaunch = tuning.maxPlayedGamesToForceHint;
  ready->cooldownPeriodForHintDisplay = tuning.idleSecondsBeforeHint;
  return screen.root;
}

}  // namespace game
