// HowToPlayScene: the tutorial scene's objects, paths, timeline and panels, built in code.
#include "game/flow/HowToPlayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/NamedPath.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/FieldDimensions.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/play/PlayTuning.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/tutorial/HowToPlayLineSimulatorScript.h"
#include "game/tutorial/HowToPlaySceneManagerScript.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "game/tutorial/TutorialHandDisplayerScript.h"
#include "game/ui/screens/ScreenStyle.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Names = HowToPlaySceneNames;

// Above the play scene's cameras and canvases, which are put away only once this scene is in.
constexpr float kCameraDepth = 10.0f;
constexpr int kCanvasOrder = 1000;
constexpr int kLayer = kOverlaySceneLayer;
constexpr int kPhysicsLayer = kOverlayPhysicsLayer;
// Half the view's width on a 9:16 portrait screen. The backdrop and hills are made twice this
// wide, so a wider view shows the camera's clear colour at its sides.
constexpr float kHalfWidth = kCameraHalfHeight * 9.0f / 16.0f;

// The little game's set: where the hero drops from, the three strokes, what there is to catch
// and what waits at the bottom. World units, the camera centred on the origin.
constexpr Vec3 kHeroStart{-2.6f, 6.0f, 0.0f};
// The second point has the same x as kHeroStart, -2.6, and lies 3.5 units below it (6.0 down to
// 2.5), so the first stroke passes under the falling hero. Move the start and this line together.
const std::vector<Vec3> kFirstLine{{-4.2f, 3.0f, 0.0f}, {-2.6f, 2.5f, 0.0f}, {-0.6f, 2.1f, 0.0f}, {1.0f, 2.0f, 0.0f}};
// Listed from right to left, x 4.2 to -1.2, while the first and third strokes run left to right.
// The order of the points is part of the path, so sorting them would turn the stroke round.
const std::vector<Vec3> kSecondLine{{4.2f, 0.2f, 0.0f}, {2.8f, -0.9f, 0.0f}, {1.0f, -1.5f, 0.0f}, {-1.2f, -1.6f, 0.0f}};
const std::vector<Vec3> kThirdLine{{-4.2f, -3.0f, 0.0f}, {-2.6f, -4.0f, 0.0f}, {-1.2f, -4.3f, 0.0f}, {0.6f, -4.0f, 0.0f}};
// Two diamonds hang higher than the first stroke, one just over the second and one over the third.
// They are placed by hand against the strokes, so a moved stroke needs its diamonds moved too.
const std::vector<Vec3> kDiamonds{{-1.2f, 2.9f, 0.0f}, {1.9f, 3.4f, 0.0f}, {0.4f, -0.8f, 0.0f}, {-0.4f, -3.2f, 0.0f}};
// Sits 2.4 units under the lowest point of the third stroke (-4.3 against -6.7), nearly straight
// below it.
constexpr Vec3 kSpikeBall{-1.3f, -6.7f, 0.0f};
constexpr float kSpikeBallSize = 1.3f;
constexpr float kHandSize = 1.7f;
// The resting hand's x; its height follows the hero.
constexpr float kRestingHandX = 2.6f;

// What the caption says from each step on.
struct Caption {
  // Compared with the string parameter of the timeline's events, so it has to match the step name
  // in BuildHowToPlay letter for letter.
  const char* step;
  const char* text;
};
// The first text is also the caption's starting text, because no event announces DRAW_FIRST_LINE.
// DRAW_THIRD_LINE has no entry, so the second line's caption stays up until MAKE_SECOND_JUMP
// replaces it.
const Caption kCaptions[] = {
    {"DRAW_FIRST_LINE", "Drag to draw a line: the ball bounces on it"},
    {"MAKE_FIRST_JUMP", "Tap empty space to jump"},
    {"DRAW_SECOND_LINE", "Lines crumble away, so keep drawing"},
    {"MAKE_SECOND_JUMP", "Catch the diamonds, keep off the spikes"},
};

struct Rule {
  // Serves both as the key of the picture in the art library and as the end of the row's object
  // names, so two rules sharing an icon would also share names.
  const char* icon;
  const char* text;
};
const Rule kRules[] = {
    {ArtLibrary::kHand, "Draw: drag a finger to draw a line. The ball bounces on it."},
    {ArtLibrary::kPowerUpInk, "Ink: drawing spends ink, which refills while you are not drawing."},
    {ArtLibrary::kHeroHappy, "Jump: tap empty space to make the ball jump."},
    {ArtLibrary::kDiamond, "Diamonds: catch them for points before they fade."},
    {ArtLibrary::kEnemy, "Enemies: spikes burst the ball. Tap a spiked ball three times to pop it."},
    {ArtLibrary::kPowerUpShield, "Power-ups: shield, magnet, star and ink. Catch them for your gauge."},
};

GameObject* Sprite(GameObject* parent, const std::string& name, engine::SpritePtr sprite, Vec2 size, int order,
                   Vec3 localPosition = {}) {
  // With a null parent the local position is the world position, which is how BuildWorld places
  // its pieces. With a parent it is an offset, which is what Hand relies on.
  GameObject* object = engine::Runtime::Current().CreateObject(name, parent);
  object->GetTransform().SetLocalPosition(localPosition);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSize(size);
  renderer->SetSortingOrder(order);
  // This scene's camera draws only the overlay layer, so a sprite left on another layer would not
  // appear.
  renderer->SetLayer(kLayer);
  return object;
}

// A hand whose object sits where its fingertip points.
GameObject* Hand(GameObject* parent, const char* name, engine::SpritePtr sprite, Vec3 at) {
  // The picture is a child shifted back by the fingertip's offset, so whoever moves the hand
  // object moves the fingertip. For example, a fingertip at (0.3, 0.4) in a picture of size 1
  // becomes (0.51, 0.68) at size 1.7, and the picture goes to (-0.51, -0.68).
  GameObject* hand = engine::Runtime::Current().CreateObject(name, parent);
  hand->GetTransform().SetPosition(at);
  const Vec2 tip = ArtLibrary::kHandFingertip * kHandSize;
  // Order 70 draws the hand over the spiked ball at 29 and the backdrop pieces below zero.
  Sprite(hand, std::string(name) + "Picture", std::move(sprite), {kHandSize, kHandSize}, 70, {-tip.x, -tip.y, 0.0f});
  return hand;
}

// The little game plays the same whatever the play scene behind it holds: its pieces touch only
// each other.
void KeepPhysicsToItself(engine::Runtime& runtime) {
  // This is a setting of the runtime's physics world rather than of one object, so it covers
  // pieces made later, such as the drawn lines. Running it again on the next load sets the same
  // values.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(runtime);
  for (int layer = 0; layer < 32; ++layer) {
    // The layer's pairing with itself is left alone: without it the hero would fall through the
    // lines and touch nothing.
    if (layer != kPhysicsLayer) physics.SetLayersCollide(kPhysicsLayer, layer, false);
  }
}

// Fills the two output pointers, which the hands, the line simulator and the manager's helpers are
// wired to afterwards. The input manager is made before the lines and the hero because both of
// their templates are given it.
void BuildWorld(const ArtLibrary& art, const GameTuning::Tutorial& tuning, GameObject*& heroObject,
                GameObject*& inputObject) {
  engine::Runtime& runtime = engine::Runtime::Current();
  KeepPhysicsToItself(runtime);

  GameObject* cameraObject = runtime.CreateObject("HowToPlayCamera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraHalfHeight);
  camera->SetDepth(kCameraDepth);
  // For a while the play scene is still present behind this one. Drawing the overlay layer alone
  // keeps its sprites out of this camera's picture.
  camera->SetCullingMask(LayerBit(kLayer));
  camera->SetClearColor(ScreenStyle::kNight);
  camera->SetMain(true);

  // The backdrop is behind the hills both in depth (z 5 against 4) and in sorting order (-40
  // against -10).
  Sprite(nullptr, "HowToPlayBackdrop", art.Find(ArtLibrary::kBackdrop), {2.0f * kHalfWidth, 2.0f * kCameraHalfHeight}, -40,
         {0.0f, 0.0f, 5.0f});
  Sprite(nullptr, "HowToPlayHills", art.Find(ArtLibrary::kBackdropHills), {2.0f * kHalfWidth, 2.0f * kCameraHalfHeight},
         -10, {0.0f, 0.0f, 4.0f});

  // The points are held by reference, which works because they are constants of this file and the
  // table is used only in the loop below. Each path bears the name of the step that draws it, so a
  // renamed step needs its path renamed as well.
  const struct {
    const char* name;
    const std::vector<Vec3>& points;
  } paths[] = {{"DRAW_FIRST_LINE", kFirstLine}, {"DRAW_SECOND_LINE", kSecondLine}, {"DRAW_THIRD_LINE", kThirdLine}};
  for (const auto& path : paths) {
    runtime.CreateObject(std::string("Path") + path.name)->AddComponent<engine::NamedPath>(path.name, path.points);
  }

  inputObject = CreateSimulatedInputManager();
  auto* input = inputObject->GetComponent<InputManagerScriptSimulation>();
  input->tapTimeMaxThreshold = tuning.jumpTapSeconds;
  // Taps are tested against the tutorial's own physics layer, so objects of the play scene under
  // the finger do not count.
  input->tapLayerMask = LayerBit(kPhysicsLayer);

  const PlayTuning& play = PlayTuning::Current();
  SimulatedLineDef lines;
  // Starts from the real game's line settings and then overrides the lifetime. The copy has to
  // come first, or it would overwrite the tutorial's value.
  lines.line = play.lines;
  lines.line.maxTimeBeforeCollapsingTicks = tuning.lineLifeTicks;
  lines.subsequentCollapseTimeIntervalTicks = tuning.collapseStepTicks;
  lines.isTutorial = true;
  lines.layer = kLayer;
  lines.physicsLayer = kPhysicsLayer;
  runtime.Instantiate(SimulatedLineManagerTemplate(lines, inputObject));

  // A copy, so the changes below leave the real game's hero settings alone. Only the bounciness
  // and the sideways part of the jump differ, which are what make him land on the scripted
  // strokes.
  HeroTemplateDef hero = play.hero;
  hero.bounciness = tuning.heroBounciness;
  hero.jumpUpVector.x = tuning.heroJumpX;
  heroObject = runtime.Instantiate(SimulatedHeroTemplate(hero, inputObject, nullptr, kLayer, kPhysicsLayer));
  // Set after the template has been instantiated, so this position replaces any that the template
  // gave.
  heroObject->GetTransform().SetPosition(kHeroStart);

  SimulatedDiamondDef diamond;
  diamond.timeForDecaySeconds = tuning.diamondLifetimeSeconds;
  diamond.layer = kLayer;
  diamond.physicsLayer = kPhysicsLayer;
  const engine::Template diamondTemplate = SimulatedDiamondTemplate(diamond);
  for (const Vec3& at : kDiamonds) runtime.Instantiate(diamondTemplate)->GetTransform().SetPosition(at);

  GameObject* spikes = Sprite(nullptr, "SpikeBall", art.Find(ArtLibrary::kEnemy), {kSpikeBallSize, kSpikeBallSize}, 29,
                              kSpikeBall);
  spikes->SetTag(MyConstants::TAG_ENEMY);
  auto* spikeCollider = spikes->AddComponent<engine::CircleCollider>();
  // The radius is 0.42 * 1.3 = 0.546, against 0.65 for half the picture, so the hero has to reach
  // a little inside the picture's edge before he touches it.
  spikeCollider->SetRadius(0.42f * kSpikeBallSize);
  // As a trigger it reports the touch without pushing the hero away.
  spikeCollider->SetTrigger(true);
  spikeCollider->SetLayer(kPhysicsLayer);
}

// Needs the hero and input objects from BuildWorld, since the displayer takes its component
// pointers from them here.
GameObject* BuildHands(const ArtLibrary& art, const GameTuning::Tutorial& tuning, GameObject* heroObject,
                       GameObject* inputObject) {
  GameObject* hands = engine::Runtime::Current().CreateObject(Names::kHands);
  auto* displayer = hands->AddComponent<TutorialHandDisplayerScript>();
  // Uses the hero's starting height, so the hand already rests the right distance below him before
  // anything has moved.
  const Vec3 rest{kRestingHandX, kHeroStart.y - TutorialHandDisplayerScript::kRestBelowHero, 0.0f};
  displayer->normalHand = Hand(hands, Names::kNormalHand, art.Find(ArtLibrary::kHand), rest);
  displayer->touchDragHand = Hand(hands, Names::kTouchDragHand, art.Find(ArtLibrary::kHandPressed), rest);
  // Only the pressed hand is switched off here; the other two are handed to the displayer active.
  displayer->touchDragHand->SetActive(false);
  displayer->tappedHand = Hand(hands, Names::kTappedHand, art.Find(ArtLibrary::kHandTap), rest);
  displayer->heroScript = heroObject->GetComponent<HeroScriptSimulation>();
  displayer->inputManagerScript = inputObject->GetComponent<InputManagerScriptSimulation>();
  displayer->tapHideTime = tuning.tapHideFrames;
  displayer->normalHandDefaultPosition = rest;
  return hands;
}

// Nothing here hides the panel. It is returned so that the caller can give it to the manager as
// staticDescription. The manager must exist already, because the button's handler refers to it.
GameObject* BuildRulesPanel(const ArtLibrary& art, GameObject* canvas, HowToPlaySceneManagerScript* manager) {
  GameObject* panel = ScreenStyle::Element(canvas, Names::kDescription);
  panel->GetComponent<engine::UIRect>()->Stretch();
  ScreenStyle::Dimmer(panel);
  GameObject* card = ScreenStyle::Card(panel, {960.0f, 1500.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "How to play", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {880.0f, 120.0f}, {0.0f, 110.0f});
  // Each row starts 175 below the last and its contents are placed at y + 60, so six rows sit at
  // 310, 485 and so on down to 1185 on a card 1500 high. A further row would come to 1360, near
  // the button.
  float y = 250.0f;
  for (const Rule& rule : kRules) {
    engine::UIImage* icon = ScreenStyle::Image(card, std::string("Icon") + rule.icon, engine::Color::White());
    icon->SetSprite(art.Find(rule.icon));
    icon->SetPreserveAspect(true);
    ScreenStyle::Place(icon, {0.0f, 0.0f}, {110.0f, 110.0f}, {110.0f, y + 60.0f});
    engine::UIText* text = ScreenStyle::Label(card, std::string("Rule") + rule.icon, rule.text, ScreenStyle::kSmallSize);
    text->SetWrap(true);
    text->SetAlign(engine::TextAlign::LEFT);
    ScreenStyle::Place(text, {0.0f, 0.0f}, {700.0f, 150.0f}, {540.0f, y + 60.0f});
    y += 175.0f;
  }
  engine::UIButton* back = ScreenStyle::Button(panel, "PanelBackButton", "Got it", ScreenStyle::ButtonKind::PRIMARY,
                                               {520.0f, ScreenStyle::kButtonHeight});
  ScreenStyle::Place(back, {0.5f, 0.5f}, {520.0f, ScreenStyle::kButtonHeight}, {0.0f, 600.0f});
  // The handler keeps a Ref and tests it at the press, so a press arriving after the manager is
  // gone does nothing.
  engine::Ref<HowToPlaySceneManagerScript> target = manager;
  back->OnClick().Add(back, [target] {
    if (HowToPlaySceneManagerScript* m = target.Get()) m->OnBackPressed();
  }, back);
  return panel;
}

// The order follows the wiring: the world supplies hero and input, the simulator is made before
// the manager that points to it, and the manager before the buttons and timeline that call it.
void BuildHowToPlay(const ArtLibrary& art) {
  engine::Runtime& runtime = engine::Runtime::Current();
  const GameTuning::Tutorial& tuning = GameTuning::Current().tutorial;

  GameObject* heroObject = nullptr;
  GameObject* inputObject = nullptr;
  BuildWorld(art, tuning, heroObject, inputObject);
  BuildHands(art, tuning, heroObject, inputObject);

  auto* simulator = runtime.CreateObject(Names::kLineSimulator)->AddComponent<HowToPlayLineSimulatorScript>();
  simulator->currentInputManagerScript = inputObject->GetComponent<InputManagerScriptSimulation>();
  simulator->offset = {tuning.offsetX, tuning.offsetY, 0.0f};
  simulator->pointInterval = tuning.pointInterval;
  simulator->drawInterval = tuning.drawIntervalSeconds;

  GameObject* managerObject = runtime.CreateObject(Names::kManager);
  auto* manager = managerObject->AddComponent<HowToPlaySceneManagerScript>();
  manager->lineSimulator = simulator;
  manager->staticDescriptionViewWaitForUnHideTime = tuning.descriptionDelaySeconds;

  GameObject* canvas = runtime.CreateObject("HowToPlayCanvas");
  canvas->AddComponent<engine::UIRect>()->Stretch();
  canvas->AddComponent<engine::UICanvas>()->SetSortOrder(kCanvasOrder);
  canvas->AddComponent<engine::UIRaycaster>();
  engine::UIText* caption = ScreenStyle::Label(canvas, Names::kCaption, kCaptions[0].text, ScreenStyle::kBodySize,
                                               ScreenStyle::kGold, true);
  caption->SetWrap(true);
  ScreenStyle::Place(caption, {0.5f, 0.0f}, {760.0f, 140.0f}, {60.0f, 110.0f});
  engine::UIButton* back = ScreenStyle::Button(canvas, Names::kBackButton, "Back", ScreenStyle::ButtonKind::SECONDARY,
                                               {200.0f, 100.0f}, ScreenStyle::kSmallSize);
  ScreenStyle::Place(back, {0.0f, 0.0f}, {200.0f, 100.0f}, {130.0f, 90.0f});
  engine::Ref<HowToPlaySceneManagerScript> target = manager;
  back->OnClick().Add(back, [target] {
    if (HowToPlaySceneManagerScript* m = target.Get()) m->OnBackPressed();
  }, back);
  // Built once the manager exists, and on the same canvas as the caption and the back button.
  manager->staticDescription = BuildRulesPanel(art, canvas, manager);

  // The story's steps, by name; the first line starts by itself.
  auto clip = std::make_shared<engine::AnimationClip>("HowToPlayScript", tuning.secondJumpSeconds);
  // The clip is exactly as long as the time of its last event, secondJumpSeconds. A step timed
  // later than that would fall beyond the clip's end, so the tuning has to keep the second jump
  // last.
  clip->AddEvent(tuning.firstJumpSeconds, "AnimationStateChange", 0, "MAKE_FIRST_JUMP");
  clip->AddEvent(tuning.secondLineSeconds, "AnimationStateChange", 0, "DRAW_SECOND_LINE");
  clip->AddEvent(tuning.thirdLineSeconds, "AnimationStateChange", 0, "DRAW_THIRD_LINE");
  clip->AddEvent(tuning.secondJumpSeconds, "AnimationStateChange", 0, "MAKE_SECOND_JUMP");
  auto* timeline = managerObject->AddComponent<engine::TimelinePlayer>(clip);
  engine::Ref<engine::UIText> captionRef = caption;
  // One event does two things: the manager is told the step's name and the caption takes the
  // matching text. Both are held as Refs, so if one has been destroyed the other is still served.
  timeline->OnAnimationEvent.Add(managerObject, [target, captionRef](const engine::AnimationEvent& event) {
    if (event.function != "AnimationStateChange") return;
    if (HowToPlaySceneManagerScript* m = target.Get()) m->AnimationStateChange(event.stringParameter);
    // The step names in the table are distinct, so at most one entry matches. A step without an
    // entry leaves the caption as it was.
    for (const Caption& line : kCaptions) {
      if (event.stringParameter == line.step) {
        if (engine::UIText* text = captionRef.Get()) text->SetText(line.text);
      }
    }
  }, managerObject);
  // Started after the handler is attached, so that even a step timed at zero would be heard.
  timeline->Play();

  // Over the play scene an event system is already there and is shared; one is made only when the
  // scene is loaded on its own.
  if (!runtime.FindObjectOfType<engine::UIEventSystem>()) {
    runtime.CreateObject("HowToPlayEventSystem")->AddComponent<engine::UIEventSystem>();
  }
}

}  // namespace

// Only stores a builder under the scene's name; the objects are made each time the scene is
// loaded. RegisterPlaceholderScenes uses the same name, so the two are alternatives.
void RegisterHowToPlayScene(engine::SceneManager& scenes) {
  // A spare library, kept alive by the builder's shared pointer. The runtime's own library is
  // looked up at each load and preferred, so it may be registered after this call.
  auto art = std::make_shared<ArtLibrary>();
  scenes.Register(PlayManagerScript::kHowToPlaySceneName, [art](engine::Scene&) {
    const ArtLibrary* shared = engine::Runtime::Current().GetService<ArtLibrary>();
    BuildHowToPlay(shared ? *shared : *art);
  });
}

}  // namespace game
