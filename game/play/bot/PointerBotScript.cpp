// PointerBotScript: the bots' common ground: pointer gestures played a frame at a time, the menus, and reading the scene.
#include "game/play/bot/PointerBotScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIRect.h"
#include "game/core/FieldDimensions.h"
#include "game/core/MyConstants.h"
#include "game/core/MyUtils.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;
using PLAY_STATE = PlayManagerInterface::PLAY_STATE;

// Turns decisions about the play scene into single pointer events, at most one a frame. Each
// Update first drops the cached camera and lets the bot observe; while the pending queue holds
// steps it plays just the next one, and only an empty queue leads to Decide. Decide picks a
// handler by play state, and the handlers answer by queueing steps, the first of which goes out in
// that same frame. Positions travel as fractions of the view, so world points and button
// rectangles are converted before they are queued.
constexpr const char* kStoryButtons[] = {"BackButton", "SkipButton"};

}  // namespace

// The walk starts at the object itself, so an object counts as its own ancestor. A null object or
// a null ancestor gives false.
bool PointerBotScript::HasAncestor(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Appends to `out` without clearing it, and never tests the root itself. With the default depth of
// 2 the children are scanned at 2, the grandchildren at 1, and the call at 0 returns at once.
void PointerBotScript::CollectTagged(const GameObject* root, const char* tag, std::vector<GameObject*>& out, int depth) {
  if (!root || depth == 0) return;
  for (GameObject* child : root->Children()) {
    // Skipping an inactive or dead child skips its whole subtree too.
    if (!child->IsAlive() || !child->ActiveInHierarchy()) continue;
    if (child->CompareTag(tag)) out.push_back(child);
    CollectTagged(child, tag, out, depth - 1);
  }
}

void PointerBotScript::Update() {
  // The camera is held as a raw pointer, so last frame's must be forgotten before Observe or a
  // handler can ask for it.
  frameCamera = nullptr;
  cameraLooked = false;
  PlayManagerInterface* play = FindPlayManager();
  if (play) Observe(*play);
  // Checked before the play manager is required: a press already begun still gets its release if
  // the play manager goes away in between.
  if (!pending.empty()) {
    PlayStep();
    return;
  }
  if (!play) return;
  Decide(*play);
  // Plays the first step of a gesture just decided on, so that no frame is lost between deciding
  // and pressing.
  if (!pending.empty()) PlayStep();
}

// Runs only when no gesture is pending, so a change of state or of top screen is noticed once the
// queue has drained, and the times kept here count from that moment.
void PointerBotScript::Decide(PlayManagerInterface& play) {
  const PLAY_STATE state = play.CurrentPlayState();
  BeforeDecide();
  if (state != lastState) {
    lastState = state;
    // Any change to another state clears the ready time, so the next ready screen is timed afresh.
    if (state != PLAY_STATE::READY_TO_START) readySince = -1.0;
  }

  // The screen on top, and how long it has been there.
  const double now = GetTime().UnscaledNow();
  // Stays empty when no menu is stacked. Comparing the optionals therefore also catches a menu
  // appearing or the last one closing.
  std::optional<GUIMenuState> top;
  if (const GameMenuGUIStackManagerScript* stack = MenuStack(); stack && !stack->MenuStack().empty()) {
    top = stack->MenuStack().back();
  }
  if (top != topScreen) {
    topScreen = top;
    topSince = now;
  }

  switch (state) {
    case PLAY_STATE::PLAYING_INTRO: PlayStory(); break;
    case PLAY_STATE::READY_TO_START: PlayReady(play); break;
    case PLAY_STATE::GAME_PLAYING: PlayRun(play); break;
    case PLAY_STATE::GAME_OVER: PlayOffer(play); break;
    case PLAY_STATE::GAME_OVER_CONFIRMED:
      // One press adds to both counts, since PressWhenOpen has already raised buttonsPressed.
      if (PressWhenOpen(GUIMenuState::GAME_GAME_OVER_GUI, "PlayAgainButton")) ++stats.playAgainPressed;
      break;
    case PLAY_STATE::GAME_PAUSE: PressWhenOpen(GUIMenuState::GAME_PAUSE_GUI, "ResumeButton"); break;
    default: break;  // countdowns and transient states: nothing to press
  }
}

void PointerBotScript::PlayStory() {
  engine::Scene* story = nullptr;
  for (engine::Scene* scene : GetRuntime().Scenes().LoadedScenes()) {
    if (scene->Name() == PlayManagerInterface::kIntroCutSceneName) story = scene;
  }
  if (!story) {
    storySince = -1.0;
    return;
  }
  const double now = GetTime().UnscaledNow();
  // The wait starts when the cut scene is first seen loaded; -1 means it is not being timed. With
  // the default pacing the first press comes after 2 * 0.35 = 0.7 seconds.
  if (storySince < 0.0) storySince = now;
  if (now - storySince < pacing.buttonDelaySeconds * 2.0) return;
  for (GameObject* root : story->RootObjects()) {
    for (const char* name : kStoryButtons) {
      GameObject* button = root->FindInDescendants(name);
      // A missing or hidden button yields no centre, so the search moves on to the next name, then
      // the next root.
      if (const std::optional<Vec2> centre = ButtonCentre(button)) {
        QueuePress(*centre);
        ++stats.buttonsPressed;
        // Restarting the wait keeps the button from being pressed again on the very next decision
        // while the scene is still loaded.
        storySince = now;
        return;
      }
    }
  }
}

bool PointerBotScript::PressWhenOpen(GUIMenuState screen, const char* button) {
  // ScreenOpen is true only when a menu stack exists and knows the screen, which is why
  // MenuStack() can be dereferenced below without a check.
  if (topScreen != screen || !ScreenOpen(screen)) return false;
  if (GetTime().UnscaledNow() - topSince < pacing.buttonDelaySeconds) return false;
  GameObject* root = MenuStack()->GetScreen(screen);
  const std::optional<Vec2> centre = ButtonCentre(root ? root->FindInDescendants(button) : nullptr);
  if (!centre) return false;
  QueuePress(*centre);
  ++stats.buttonsPressed;
  // Not again until the screen has had time to answer.
  topSince = GetTime().UnscaledNow() + 1.0;
  return true;
}

bool PointerBotScript::ScreenOpen(GUIMenuState screen) const {
  const GameMenuGUIStackManagerScript* stack = MenuStack();
  GameObject* root = stack ? stack->GetScreen(screen) : nullptr;
  if (!root || !root->ActiveInHierarchy() || stack->IsClosing(root)) return false;
  const engine::Animator* animator = root->GetComponent<engine::Animator>();
  // A screen without an Animator has no opening to wait for and counts as open.
  return !animator || (!animator->IsInState(ScreenAnimation::kOpening) &&
                       !animator->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE));
}

// Down and up are separate steps because each frame plays one. With restFrames at 2 a press takes
// four frames, and the fifth Update is the first free to decide again.
void PointerBotScript::QueuePress(Vec2 fraction) {
  Step down;
  down.type = InputEvent::Type::DOWN;
  down.fraction = fraction;
  pending.push_back(down);
  Step up;
  up.type = InputEvent::Type::UP;
  up.fraction = fraction;
  pending.push_back(up);
  QueueRest();
}

void PointerBotScript::QueueRest() {
  for (int i = 0; i < pacing.restFrames; ++i) {
    Step rest;
    rest.wait = true;
    pending.push_back(rest);
  }
}

void PointerBotScript::PlayStep() {
  Step step = pending.front();
  // Removed before the input service is looked up, so a step that finds no service is dropped and
  // cannot block the queue.
  pending.pop_front();
  if (step.wait) return;
  engine::Input* input = PointerInput();
  if (!input) return;
  // A point outside the view is moved to its nearest edge, so 1.2 becomes 1.0.
  const Vec2 at{std::clamp(step.fraction.x, 0.0f, 1.0f), std::clamp(step.fraction.y, 0.0f, 1.0f)};
  InputEvent event;
  event.type = step.type;
  event.button = 0;
  event.position = at;
  input->Push(event);
}

std::optional<Vec2> PointerBotScript::ToFraction(Vec3 world) const {
  const engine::Camera* camera = GameCamera();
  const engine::Input* input = PointerInput();
  if (!camera || !input) return std::nullopt;
  const Vec2 view = input->ViewSize();
  if (view.x <= 0.0f || view.y <= 0.0f) return std::nullopt;
  const Vec3 pixel = camera->WorldToScreen(world);
  // Not clamped: a point off screen gives a fraction below 0 or above 1, which InsideView can then
  // reject.
  return Vec2{pixel.x / view.x, pixel.y / view.y};
}

bool PointerBotScript::InsideView(Vec2 fraction, float margin) const {
  return fraction.x >= margin && fraction.x <= 1.0f - margin && fraction.y >= margin && fraction.y <= 1.0f - margin;
}

bool PointerBotScript::ClearOfInterface(PlayManagerInterface& play, Vec2 fraction) const {
  if (!InsideView(fraction)) return false;
  const CleanInputManagerScript* touches = play.CurrentInputManagerScript();
  const engine::Input* input = PointerInput();
  // With no touch manager or input there is nothing to test against, and the view check alone
  // decides.
  if (!touches || !input) return true;
  const Vec2 view = input->ViewSize();
  // The point and a ring around it, since the camera may carry the point a little.
  const float r = kTapClearance / (2.0f * kCameraHalfHeight);
  const Vec2 offsets[] = {{0.0f, 0.0f}, {r, 0.0f}, {-r, 0.0f}, {0.0f, r}, {0.0f, -r}};
  for (const Vec2 o : offsets) {
    const Vec2 f = fraction + o;
    if (touches->IsFingerOverGui({f.x * view.x, f.y * view.y})) return false;
  }
  return true;
}

// Samples the point and four neighbours 0.35 world units away on the axes; one collider under any
// of them is enough to refuse. Depth is ignored.
bool PointerBotScript::EmptyAt(Vec3 world) const {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(GetRuntime());
  const Vec2 offsets[] = {{0.0f, 0.0f}, {kTapClearance, 0.0f}, {-kTapClearance, 0.0f}, {0.0f, kTapClearance},
                          {0.0f, -kTapClearance}};
  for (const Vec2 o : offsets) {
    if (!physics.OverlapPoint({world.x + o.x, world.y + o.y}).empty()) return false;
  }
  return true;
}

std::optional<Vec2> PointerBotScript::ButtonCentre(GameObject* button) const {
  if (!button || !button->ActiveInHierarchy()) return std::nullopt;
  const engine::UIRect* rect = button->GetComponent<engine::UIRect>();
  const engine::Input* input = PointerInput();
  if (!rect || !input) return std::nullopt;
  const engine::PixelRect r = rect->ViewRect();
  const Vec2 view = input->ViewSize();
  // Guards the divisions below and turns away a rectangle with no area, which has nothing to
  // press.
  if (view.x <= 0.0f || view.y <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return std::nullopt;
  // In a view 1080 wide, a button at x 440 with width 200 has its centre at 540, which is 0.5.
  return Vec2{(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y};
}

PlayManagerInterface* PointerBotScript::FindPlayManager() {
  // Once the cached reference is empty the instance is asked for again on each call, so the bot
  // picks up a play manager that appears later.
  if (PlayManagerInterface* cached = playManager.Get()) return cached;
  PlayManagerInterface* found = PlayManagerInterface::Instance();
  if (!found) return nullptr;
  playManager = found;
  return found;
}

const GameMenuGUIStackManagerScript* PointerBotScript::MenuStack() const {
  const GuiManagerScript* gui = GuiManagerScript::Current();
  return gui ? gui->gameMenuManager.Get() : nullptr;
}

engine::Camera* PointerBotScript::GameCamera() const {
  // Once a frame at most, and through the play manager while it is there: finding the main
  // camera walks the whole scene. In the play scene the secondary game camera is the main one.
  if (!cameraLooked) {
    // Set before searching, so a search that finds no camera is remembered as well and not
    // repeated this frame.
    cameraLooked = true;
    const PlayManagerInterface* play = playManager.Get();
    frameCamera = play ? play->SecondaryGameCameraScript() : nullptr;
    if (!frameCamera) frameCamera = MyUtils::GetCamera();
  }
  return frameCamera;
}

engine::Input* PointerBotScript::PointerInput() const { return GetRuntime().GetService<engine::Input>(); }

}  // namespace game
