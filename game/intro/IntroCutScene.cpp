// IntroCutScene: the story's path and timings, and the scene made from them.
#include "game/intro/IntroCutScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BezierSpline.h"
#include "engine/anim/NamedPath.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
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
#include "game/intro/CameraSimulationManagerScript.h"
#include "game/intro/CurrentCameraPercentScript.h"
#include "game/intro/CutSceneManagerScript.h"
#include "game/intro/FollowTargetScript.h"
#include "game/intro/HeroAnimationBridgeScript.h"
#include "game/intro/IntroCutSceneManagerScript.h"
#include "game/intro/LineAnimationBridgeScript.h"
#include "game/intro/LineDrawSimulationManagerScript.h"
#include "game/intro/RotateHeroScript.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/QuoteScript.h"
#include "game/ui/screens/ScreenStyle.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using STATE = CutSceneManagerScript::STATE;

// Far above the play field, so the story's line never meets anything of the play scene.
constexpr Vec3 kStoryOrigin{0.0f, 400.0f, 0.0f};
constexpr float kHeroSize = 1.0f;  // world units across the ball
// The line runs this far under the path the hero's centre follows: its radius and the ink's half width.
constexpr float kLineDrop = 0.52f;
constexpr float kCameraDepth = 10.0f;
constexpr int kCanvasOrder = 1000;
// Sizes the layout as well as the glyphs: with kGlyphEms below, one letter is taken to be 0.74 ×
// 92 = 68.08 canvas units wide.
constexpr float kWordSize = 92.0f;
// Rough width of a bold glyph of the word font, in ems, for laying the words out in rows.
constexpr float kGlyphEms = 0.74f;

// One stretch of the path: its curves (three control points each) and its words.
struct Stretch {
  const char* event;
  std::vector<const char*> words;
  // A curve starts where the one before it ended, so only its two handles and its end point are
  // listed. The count must be a multiple of three, since IntroStoryPlan::Make drops an incomplete
  // group at the end.
  std::vector<Vec3> curves;
};

// The order is fixed by other code: BuildIntroCutScene takes entries 3 and 4 as the peaks and
// valleys and the daring ramp for its zoom times, and hands the words to the cut scene's fields by
// position. Moving a stretch or changing its words means changing those places too.
const std::vector<Stretch>& Stretches() {
  // At a joint between curves, the handle before it, the joint and the handle after it lie on one
  // line, which keeps the path free of kinks. At (33, -5) the handles are (30, -2.5) and (36,
  // -7.5), both on the same slope. Keep this when moving a point, also where one stretch meets the
  // next.
  static const std::vector<Stretch> stretches = {
      {"", {"Some", "paths", "are", "straight"},
       {{4, 0, 0}, {8, 0, 0}, {12, 0, 0}, {16, 0, 0}, {20, 0, 0}, {24, 0, 0}}},
      {"DOWN_JOURNEY", {"Some", "are", "downhill"},
       {{27, 0, 0}, {30, -2.5f, 0}, {33, -5, 0}, {36, -7.5f, 0}, {38, -8, 0}, {41, -8, 0}}},
      {"UP_JOURNEY", {"Some", "are", "uphill"},
       {{44, -8, 0}, {46, -7.5f, 0}, {49, -5, 0}, {52, -2.5f, 0}, {54, -1, 0}, {57, -1, 0}}},
      {"PEAK_AND_VALLEY_JOURNEY", {"While", "some", "paths", "are", "peaks", "and", "valleys"},
       {{59, -1, 0}, {60, 2.5f, 0}, {62, 2.5f, 0}, {64, 2.5f, 0}, {65, -3.5f, 0}, {67, -3.5f, 0},
        {69, -3.5f, 0}, {70, 2.5f, 0}, {72, 2.5f, 0}, {74, 2.5f, 0}, {75, -3.5f, 0}, {77, -3.5f, 0},
        {79, -3.5f, 0}, {80, -1, 0}, {82, -1, 0}}},
      {"DARING_JOURNEY", {"Few", "are", "daring"},
       {{84, -1, 0}, {87, 0, 0}, {89, 2.5f, 0}, {91, 5, 0}, {93, 6, 0}, {95, 5, 0},
        {97, 4, 0}, {98, -6, 0}, {101, -10, 0}, {104, -14, 0}, {110, -14, 0}, {116, -14, 0}}},
  };
  return stretches;
}

// Estimates the length by adding up 64 straight chords between points at even steps of t. The
// result can fall slightly short of a bend's true length, which is enough here because Make only
// uses the lengths as shares of their total.
float CubicLength(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  constexpr int kSteps = 64;
  float length = 0.0f;
  Vec3 previous = a;
  for (int i = 1; i <= kSteps; ++i) {
    // The loop begins at 1 because point a is already in previous. At i = 64, t is exactly 1 and u
    // is 0, so the last chord ends on d.
    const float t = static_cast<float>(i) / kSteps, u = 1.0f - t;
    const Vec3 p = a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    length += (p - previous).Length();
    previous = p;
  }
  return length;
}

GameObject* Child(GameObject* parent, const std::string& name, Vec3 localPosition = {}) {
  GameObject* object = engine::Runtime::Current().CreateObject(name);
  object->SetParent(parent, false);
  // Set after parenting, so the position counts from the parent and not from the world's origin.
  object->GetTransform().SetLocalPosition(localPosition);
  return object;
}

// The words of every journey as labels along the top, laid out in centred rows.
std::vector<std::vector<GameObject*>> BuildWords(GameObject* canvas, const IntroStoryPlan& plan) {
  // Indexed by journey, then by word in reading order, whichever row a word lands in.
  // BuildIntroCutScene relies on that order when it fills the cut scene's fields.
  std::vector<std::vector<GameObject*>> all;
  for (std::size_t j = 0; j < plan.journeys.size(); ++j) {
    const auto& words = plan.journeys[j].words;
    // Starts with one empty row, so back() is valid before the first word is placed.
    std::vector<std::vector<std::size_t>> rows(1);
    std::vector<float> rowWidths(1, 0.0f);
    auto width = [](const std::string& word) { return static_cast<float>(word.size()) * kGlyphEms * kWordSize; };
    const float gap = 0.4f * kWordSize;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const float w = width(words[i]);
      // Breaks the row when the next word would pass 960 units. "Some paths are" comes to 890.56
      // with its gaps; adding "straight" would make 1472, so that word opens a second row. The
      // empty test lets a word wider than the limit keep a row to itself without leaving a blank
      // row before it.
      if (!rows.back().empty() && rowWidths.back() + gap + w > 960.0f) {
        rows.emplace_back();
        rowWidths.push_back(0.0f);
      }
      rowWidths.back() += (rows.back().empty() ? 0.0f : gap) + w;
      rows.back().push_back(i);
    }
    std::vector<GameObject*> objects(words.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Half the row's width to the left of the anchor, which centres the row. For the 890.56 wide
      // row, x starts at -445.28 and the first word, 272.32 wide, is centred at -309.12.
      float x = -rowWidths[r] / 2.0f;
      for (std::size_t i : rows[r]) {
        const float w = width(words[i]);
        // The last word is the one that tells the journey's kind, so it alone is gold.
        const bool key = i + 1 == words.size();
        engine::UIText* label = ScreenStyle::Label(canvas, "Word" + std::to_string(j + 1) + "_" + std::to_string(i + 1),
                                                   words[i], kWordSize, key ? ScreenStyle::kGold : ScreenStyle::kText, true);
        label->SetAlign(engine::TextAlign::CENTER);
        // The box is 40 units wider than the estimate because the glyph width is only rough. Rows
        // are 130 apart, the same as the box height, so they do not overlap: the first sits at
        // 230, the second at 360.
        ScreenStyle::Place(label, {0.5f, 0.0f}, {w + 40.0f, 130.0f},
                           {x + w / 2.0f, 230.0f + 130.0f * static_cast<float>(r)});
        objects[i] = &label->GetGameObject();
        // Words of different journeys occupy the same rows, so they start hidden and have to be
        // shown one journey at a time.
        objects[i]->SetActive(false);
        x += w + gap;
      }
    }
    all.push_back(std::move(objects));
  }
  return all;
}

GameObject* BuildQuote(GameObject* canvas) {
  engine::UIImage* page = ScreenStyle::Image(canvas, IntroCutSceneNames::kQuote, engine::Color::Hex(0xF6EBD0), 40.0f);
  ScreenStyle::Place(page, {0.5f, 0.5f}, {900.0f, 640.0f});
  GameObject* quote = &page->GetGameObject();
  auto* holder = quote->AddComponent<QuoteScript>();
  // Both texts are created with zero alpha and handed to QuoteScript below, so the page is blank
  // until their colour is changed.
  engine::UIText* text = ScreenStyle::Label(quote, "QuoteText", IntroCutSceneNames::kQuoteText, 64.0f,
                                            engine::Color::Hex(0x000000, 0.0f), true);
  text->SetWrap(true);
  text->SetAlign(engine::TextAlign::CENTER);
  ScreenStyle::Place(text, {0.5f, 0.0f}, {780.0f, 380.0f}, {0.0f, 250.0f});
  engine::UIText* author = ScreenStyle::Label(quote, "QuoteAuthorText", std::string("\u2014 ") + IntroCutSceneNames::kQuoteAuthor,
                                              52.0f, engine::Color::Hex(0x000000, 0.0f));
  author->SetAlign(engine::TextAlign::CENTER);
  ScreenStyle::Place(author, {0.5f, 1.0f}, {780.0f, 90.0f}, {0.0f, -100.0f});
  holder->quoteText = text;
  holder->quoteAuthorText = author;
  return quote;
}

GameObject* FullImage(GameObject* canvas, const char* name, engine::SpritePtr sprite) {
  engine::UIImage* image = ScreenStyle::Image(canvas, name, engine::Color::White());
  image->SetSprite(std::move(sprite));
  image->GetGameObject().GetComponent<engine::UIRect>()->Stretch();
  return &image->GetGameObject();
}

}  // namespace

IntroStoryPlan IntroStoryPlan::Make(const GameTuning::Story& tuning) {
  IntroStoryPlan plan;
  // The path's starting point, which belongs to no stretch. With it the list holds one point plus
  // three per curve: 46 for the 15 curves above.
  plan.controlPoints.push_back({0, 0, 0});
  std::vector<float> lengths;
  float total = 0.0f;
  for (const Stretch& stretch : Stretches()) {
    float length = 0.0f;
    // Written as i + 2 < size and not i < size - 2, because the unsigned subtraction would wrap
    // round for a list shorter than two.
    for (std::size_t i = 0; i + 2 < stretch.curves.size(); i += 3) {
      // Must come before the insert below: at this moment back() is still the point where this
      // curve begins, and afterwards it would be the curve's own end.
      length += CubicLength(plan.controlPoints.back(), stretch.curves[i], stretch.curves[i + 1], stretch.curves[i + 2]);
      plan.controlPoints.insert(plan.controlPoints.end(), stretch.curves.begin() + static_cast<long>(i),
                                stretch.curves.begin() + static_cast<long>(i) + 3);
    }
    lengths.push_back(length);
    total += length;
  }
  // The seconds the hero is moving, shared out among the stretches by length.
  const float travel = tuning.heroEndSeconds - tuning.heroStartSeconds;
  float covered = 0.0f;
  for (std::size_t j = 0; j < Stretches().size(); ++j) {
    Journey journey;
    journey.event = Stretches()[j].event;
    journey.words.assign(Stretches()[j].words.begin(), Stretches()[j].words.end());
    // The first journey opens with the clip, before the hero moves. A later one starts when the
    // hero has covered the stretches before it: moving from second 1 for 20 seconds, with 24 of
    // 120 units covered, gives 1 + 20 × 24 / 120 = 5. This fits the picture only while the hero
    // travels at an even speed along the path.
    journey.startSeconds = j == 0 ? 0.0f : tuning.heroStartSeconds + travel * covered / total;
    // Added after the start time is worked out, so covered holds only the stretches already
    // passed.
    covered += lengths[j];
    plan.journeys.push_back(std::move(journey));
  }
  // Leaves the hero at rest for 0.2 seconds before the closing events fire.
  plan.endSeconds = tuning.heroEndSeconds + 0.2f;
  return plan;
}

std::shared_ptr<engine::AnimationClip> IntroStoryPlan::Clip(const GameTuning::Story& tuning) const {
  // Long enough for the trail's last key, which falls at heroEndSeconds + trailSeconds, with 0.3
  // seconds to spare. The closing events at endSeconds also lie inside the clip.
  const float length = endSeconds + tuning.trailSeconds + 0.1f;
  auto clip = std::make_shared<engine::AnimationClip>("IntroStory", length);
  // Tracks find their objects by name, so the targets must match the children BuildIntroCutScene
  // creates. The lag moves both keys by the same amount: TrailBack makes the front's journey
  // trailSeconds later, so the glow grows at the start, covers the last trailSeconds of travel,
  // and closes up after the hero stops.
  auto knob = [&](const char* target, float lag) {
    engine::AnimationTrack track(target, engine::AnimatedProperty::POSITION);
    track.Key(tuning.heroStartSeconds + lag, Vec3{0, 0, 0});
    track.Key(tuning.heroEndSeconds + lag, Vec3{kKnobSpan, 0, 0});
    clip->AddTrack(std::move(track));
  };
  knob("HeroKnob", 0.0f);
  knob("TrailFront", 0.0f);
  knob("TrailBack", tuning.trailSeconds);

  clip->AddEvent(0.0f, "AnimationEvent", 0, "start");
  for (std::size_t j = 0; j < journeys.size(); ++j) {
    const Journey& journey = journeys[j];
    if (!journey.event.empty()) clip->AddEvent(journey.startSeconds, "MainAnimationEvent", 0, journey.event);
    // Every word shows before the next journey takes the words away.
    const float next = j + 1 < journeys.size() ? journeys[j + 1].startSeconds : endSeconds;
    // What is left for spacing words after the first one's delay, keeping 0.6 seconds for the last
    // word to be read.
    const float room = next - journey.startSeconds - tuning.firstWordDelaySeconds - 0.6f;
    const float count = static_cast<float>(journey.words.size());
    // Uses the tuned interval unless the words would not fit. Four words in a 4 second stretch
    // with a 0.4 second delay leave 3 seconds, so they come at most 1 second apart and the last
    // shows at 3.4. A negative room becomes 0 and the words appear together; the inner max avoids
    // dividing by zero for a single word.
    const float interval = std::min(tuning.wordIntervalSeconds, std::max(room, 0.0f) / std::max(count - 1.0f, 1.0f));
    for (std::size_t i = 0; i < journey.words.size(); ++i) {
      // The text is just the word's place in its journey, counted from 1. It does not say which
      // journey, so the receiver has to know that from the state it is in.
      clip->AddEvent(journey.startSeconds + tuning.firstWordDelaySeconds + interval * static_cast<float>(i),
                     "TextAnimationEvent", 0, std::to_string(i + 1));
    }
  }
  // Taken from StateName and not typed out, so the event text stays in step with the enum.
  clip->AddEvent(endSeconds, "MainAnimationEvent", 0, CutSceneManagerScript::StateName(STATE::CUT_SCENE_OVER));
  clip->AddEvent(endSeconds, "AnimationEvent", 0, "stop");
  clip->AddEvent(endSeconds, "AnimationEvent", 0, "stoprotatinghero");
  return clip;
}

GameObject* BuildIntroCutScene(const ArtLibrary& art, const GameTuning::Story& tuning, int layer) {
  engine::Runtime& runtime = engine::Runtime::Current();
  const IntroStoryPlan plan = IntroStoryPlan::Make(tuning);

  GameObject* root = runtime.CreateObject(IntroCutSceneNames::kRoot);
  root->GetTransform().SetPosition(kStoryOrigin);
  auto* timeline = root->AddComponent<engine::TimelinePlayer>();
  root->AddComponent<IntroCutSceneManagerScript>();
  auto* cutScene = root->AddComponent<CutSceneManagerScript>();
  cutScene->startingState = STATE::STRAIGHT_LINE_JOURNEY;

  // The path: one curve for the finger ("WHOLE_PATH", sampled finely from the spline) and the
  // spline itself for the hero and its trail.
  GameObject* pathObject = Child(root, IntroCutSceneNames::kPath);
  // The plan's points are relative to the root, and this object sits at the root's own position,
  // so they need no shift.
  auto* spline = pathObject->AddComponent<engine::BezierSpline>(plan.controlPoints);
  {
    std::vector<Vec3> dense;
    constexpr int kSamples = 400;
    for (int i = 0; i <= kSamples; ++i) {
      const float fraction = static_cast<float>(i) / kSamples;
      // PointAt answers in world space while the named path is kept relative to the root, so the
      // root's position is taken off again. With <= in the loop, both ends are included, giving
      // 401 points.
      dense.push_back(spline->PointAt(fraction) - kStoryOrigin);
    }
    pathObject->AddComponent<engine::NamedPath>(LineDrawSimulationManagerScript::kPathName, std::move(dense));
  }

  // The simulated finger and the line it draws.
  GameObject* inputObject = CreateSimulatedInputManager(root);
  // Filled in before the template is made from it, and given to the drawer as well, so both work
  // from the same layer, width and collapse time.
  SimulatedLineDef lineDef;
  lineDef.layer = layer;
  lineDef.polylineWidth = 0.14f;
  lineDef.line.maxTimeBeforeCollapsingTicks = tuning.maxTimeBeforeCollapseTicks;
  GameObject* lineManagerObject = runtime.Instantiate(SimulatedLineManagerTemplate(lineDef, inputObject));
  lineManagerObject->SetParent(root, true);
  cutScene->inputManagerScriptSimulation = inputObject->GetComponent<InputManagerScriptSimulation>();
  cutScene->lineManagerScriptSimulation = lineManagerObject->GetComponent<LineManagerScriptSimulation>();

  auto* drawer = root->AddComponent<LineDrawSimulationManagerScript>();
  drawer->inputManagerScript = cutScene->inputManagerScriptSimulation;
  drawer->lineManagerManagerScript = cutScene->lineManagerScriptSimulation;
  drawer->cutSceneManager = cutScene;
  drawer->lineDef = lineDef;
  // Negative, because the finger draws below the path that the hero's centre follows.
  drawer->offset_y = -kLineDrop;
  drawer->pointInterval = tuning.fingerPointInterval;
  drawer->drawIntervalCurve = tuning.drawIntervalSeconds;
  drawer->subsequentCollapseTimeCurve = tuning.subsequentCollapseTicks;
  drawer->sjMaxTimeBeforeCollapse = tuning.maxTimeBeforeCollapseTicks;
  drawer->doNotCollapseLines = tuning.doNotCollapseLines;

  // The hero: a puppet the knob puts along the spline, its ball rolling.
  GameObject* hero = Child(root, IntroCutSceneNames::kHero);
  // The picture is on a child so that RotateHeroScript turns only the ball. The hero object itself
  // is just moved, and the camera scripts that target it do not see the spin.
  GameObject* ball = Child(hero, "Ball");
  auto* ballSprite = ball->AddComponent<engine::SpriteRenderer>();
  ballSprite->SetSprite(art.Hero(ArtLibrary::HeroExpression::NORMAL));
  ballSprite->SetSize({kHeroSize, kHeroSize});
  ballSprite->SetLayer(layer);
  // Above the trail's 35 and the sky's -100, so the ball covers its own glow.
  ballSprite->SetSortingOrder(40);
  ball->AddComponent<RotateHeroScript>();

  // These two markers serve both the hero's and the trail's bridge. The root stands at x = 0, so
  // they are at world x 0 and 100, and a knob's x can be read directly as its percent.
  GameObject* heroStart = Child(root, "HeroStart");
  Child(root, "HeroEnd", {IntroStoryPlan::kKnobSpan, 0, 0});
  GameObject* heroKnob = Child(root, "HeroKnob");
  auto* heroBridge = root->AddComponent<HeroAnimationBridgeScript>();
  heroBridge->startPercentPoint = heroStart;
  heroBridge->endPercentPoint = root->FindChild("HeroEnd");
  heroBridge->currentPercentKnob = heroKnob;
  heroBridge->puppet = hero;
  heroBridge->spline = spline;
  heroBridge->pointInterval = tuning.heroPointInterval;
  // Needed before the camera is made: its first position is taken from the hero's, and no script
  // has moved the hero yet.
  hero->GetTransform().SetPosition(spline->PointAt(0.0f));

  // A soft glow trailing the hero along the same spline.
  GameObject* trail = Child(root, "Trail");
  auto* trailRenderer = trail->AddComponent<engine::PolylineRenderer>();
  trailRenderer->SetWidth(0.36f);
  trailRenderer->SetColor(ScreenStyle::kCyan.WithAlpha(0.3f));
  trailRenderer->SetLayer(layer);
  trailRenderer->SetSortingOrder(35);
  // Not drawn; the clip slides these two by name and the trail's bridge reads where they are.
  Child(root, "TrailFront");
  Child(root, "TrailBack");
  auto* trailBridge = trail->AddComponent<LineAnimationBridgeScript>();
  trailBridge->lineStartPercentPoint = heroStart;
  trailBridge->lineEndPercentPoint = root->FindChild("HeroEnd");
  trailBridge->lineFrontKnob = root->FindChild("TrailFront");
  trailBridge->lineBackKnob = root->FindChild("TrailBack");
  trailBridge->lineRenderer = trailRenderer;
  trailBridge->spline = spline;
  // The same interval as the hero's bridge, so the glow and the hero step along the path in equal
  // measure.
  trailBridge->pointInterval = tuning.heroPointInterval;

  // The camera rides after the hero, a little ahead and above it, over the night sky.
  GameObject* cameraObject = runtime.CreateObject(IntroCutSceneNames::kCamera);
  cameraObject->SetParent(root, false);
  // The same x and y offset as the follow script's below, so the view does not jump when following
  // begins. The -10 pulls the camera back from the plane of the path.
  cameraObject->GetTransform().SetPosition(hero->GetTransform().Position() + Vec3{1.0f, 1.2f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(tuning.defaultCameraSize);
  camera->SetDepth(kCameraDepth);
  // A mask with just this layer's bit, which needs a layer from 0 to 31: shifting by 32 or more is
  // undefined.
  camera->SetCullingMask(1u << static_cast<unsigned>(layer));
  camera->SetClearColor(ScreenStyle::kNight);
  camera->SetMain(true);
  // Sized for the widest of the three zooms plus 5 percent, so the sky still fills the view when
  // the camera is furthest out.
  const float skyHalfHeight = 1.05f * std::max({tuning.defaultCameraSize, tuning.firstCameraSize, tuning.secondCameraSize});
  // A child of the camera, so it travels with the view. At 30 ahead of a camera that is 10 back,
  // it lies behind the path.
  GameObject* sky = Child(cameraObject, "Sky", {0.0f, 0.0f, 30.0f});
  for (const char* layerName : {ArtLibrary::kBackdrop, ArtLibrary::kBackdropStars}) {
    auto* backdrop = sky->AddComponent<engine::SpriteRenderer>();
    backdrop->SetSprite(art.Find(layerName));
    // Width follows from the height for a 9:16 upright screen, with 30 percent extra for wider
    // ones. A largest camera size of 8 gives 16.8 high and about 12.3 wide.
    backdrop->SetSize({2.0f * skyHalfHeight * 9.0f / 16.0f * 1.3f, 2.0f * skyHalfHeight});
    backdrop->SetLayer(layer);
    backdrop->SetSortingOrder(-100);
  }
  auto* follow = cameraObject->AddComponent<FollowTargetScript>();
  follow->target = hero;
  follow->offset = {1.0f, 1.2f, 0.0f};
  follow->catchUpPerSecond = tuning.cameraCatchUpPerSecond;
  // Off to begin with, so the camera holds its opening view until following is switched on.
  follow->SetEnabled(false);
  auto* turn = cameraObject->AddComponent<CameraSimulationManagerScript>();
  turn->target = hero;
  turn->smoothLookAtSpeed = tuning.smoothLookAtSpeed;
  turn->cutSceneManager = cutScene;
  cutScene->introSceneCamera = cameraObject;

  // The words, the skip button and the closing pictures.
  GameObject* canvas = runtime.CreateObject(IntroCutSceneNames::kCanvas);
  canvas->SetParent(root, false);
  canvas->AddComponent<engine::UIRect>()->Stretch();
  canvas->AddComponent<engine::UICanvas>()->SetSortOrder(kCanvasOrder);
  canvas->AddComponent<engine::UIRaycaster>();
  const auto words = BuildWords(canvas, plan);
  // Must list the fields in the order BuildWords returns the words: 4 + 3 + 3 + 7 + 3 = 20. The
  // loop below takes one entry per word and does not check the count, so a word added to
  // Stretches() needs a field here as well.
  engine::Ref<GameObject>* fields[] = {&cutScene->sjSome, &cutScene->sjPaths, &cutScene->sjAre, &cutScene->sjStraight,
                                       &cutScene->djSome, &cutScene->djAre, &cutScene->djDownhill,
                                       &cutScene->ujSome, &cutScene->ujAre, &cutScene->ujUphill,
                                       &cutScene->pavjWhile, &cutScene->pavjSome, &cutScene->pavjPaths, &cutScene->pavjAre,
                                       &cutScene->pavjPeaks, &cutScene->pavjAnd, &cutScene->pavjValleys,
                                       &cutScene->darejFew, &cutScene->darejAre, &cutScene->darejDaring};
  std::size_t field = 0;
  for (const auto& journeyWords : words) {
    for (GameObject* word : journeyWords) *fields[field++] = word;
  }

  // Gets the follow script, the camera and the timeline because the ending and the zoom both run
  // through this one component; the timeline actions below only set its flags.
  auto* ending = cameraObject->AddComponent<CurrentCameraPercentScript>();
  ending->look = follow;
  ending->puppetCam = camera;
  ending->heroObject = hero;
  ending->animation = timeline;
  ending->quoteTextImage = BuildQuote(canvas);
  ending->narratorTextImage = FullImage(canvas, IntroCutSceneNames::kNarrator, art.Find(ArtLibrary::kStoryNarrator));
  ending->closeSceneImage = FullImage(canvas, IntroCutSceneNames::kClosing, art.Find(ArtLibrary::kStoryClosing));
  ending->closingHoldSeconds = tuning.closingImageSeconds;
  ending->defaultCamSize = tuning.defaultCameraSize;
  ending->firstCamSizeChange = tuning.firstCameraSize;
  ending->firstChangeSpeed = tuning.firstChangeSpeed;
  ending->firstChangeChangeBackSpeed = tuning.firstChangeBackSpeed;
  ending->secondCamSizeChange = tuning.secondCameraSize;
  ending->secondChangeSpeed = tuning.secondChangeSpeed;
  ending->secondChangeChangeBackSpeed = tuning.secondChangeBackSpeed;

  engine::UIButton* skip = ScreenStyle::Button(canvas, IntroCutSceneNames::kSkipButton, "Skip",
                                               ScreenStyle::ButtonKind::SECONDARY, {260.0f, 110.0f});
  ScreenStyle::Place(skip, {1.0f, 1.0f}, {260.0f, 110.0f}, {-170.0f, -110.0f});
  // The GUI manager is looked up at the press: this scene is built before it is known here.
  skip->OnClick().Add(skip, [] {
    // With no current GUI manager, a press does nothing.
    if (GuiManagerScript* gui = GuiManagerScript::Current()) gui->OnQuitFromStory();
  }, skip);

  timeline->SetClip(plan.Clip(tuning));
  // The zoom: in close over the peaks and valleys, back for the daring ramp, then wide for its plunge.
  const float pav = plan.journeys[3].startSeconds, dare = plan.journeys[4].startSeconds;
  // The actions run long after this function has returned, so they hold a copy of this reference
  // and check it at each use, in case the component is gone by then.
  engine::Ref<CurrentCameraPercentScript> zoom = ending;
  timeline->AddAction(pav, [zoom] {
    if (CurrentCameraPercentScript* z = zoom.Get()) z->shouldLerpForFirstChange = true;
  });
  timeline->AddAction(dare, [zoom] {
    if (CurrentCameraPercentScript* z = zoom.Get()) {
      // The old zoom's flag is cleared along with setting the new one, so two zooms do not pull at
      // the camera size together.
      z->shouldLerpForFirstChange = false;
      z->shouldLerpForDefaultChange = true;
    }
  });
  // Two fifths of the way through the daring stretch: if it starts at 30 and the story ends at 40,
  // the wide zoom begins at 34.
  timeline->AddAction(dare + 0.4f * (plan.endSeconds - dare), [zoom] {
    if (CurrentCameraPercentScript* z = zoom.Get()) {
      z->shouldLerpForDefaultChange = false;
      z->shouldLerpForSecondChange = true;
    }
  });
  // The skip button needs an event system to receive presses. One already present is used; a new
  // one is made as a separate object, not under the story's root.
  if (!runtime.FindObjectOfType<engine::UIEventSystem>()) {
    runtime.CreateObject("StoryEventSystem")->AddComponent<engine::UIEventSystem>();
  }
  return root;
}

void RegisterIntroCutScene(engine::SceneManager& scenes, int layer) {
  // A fallback for loads where no ArtLibrary service is present. The lambda keeps a share of it,
  // so it lives as long as the registration does.
  auto art = std::make_shared<ArtLibrary>();
  scenes.Register(PlayManagerInterface::kIntroCutSceneName, [art, layer](engine::Scene&) {
    // Looked up at each load and not at registration, so a service added in between is used.
    const ArtLibrary* shared = engine::Runtime::Current().GetService<ArtLibrary>();
    BuildIntroCutScene(shared ? *shared : *art, GameTuning::Current().story, layer);
  });
}

}  // namespace game
