// NoviceBotScript: remembers what the screen showed, acts on it a reaction time later, one gesture at a time.
#include "game/play/bot/NoviceBotScript.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/core/FieldDimensions.h"
#include "game/core/MyConstants.h"
#include "game/play/hero/HeroScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

// World units per view pixel: the view shows the camera's 16 units over its 960 pixels.
constexpr float kUnitsPerPixel = 2.0f * kCameraHalfHeight / NoviceBotScript::kViewHeightPixels;
// How far down it looks for a line under the hero, and how near an enemy must be to be tapped.
constexpr float kLookDown = 6.0f;
constexpr float kEnemyNear = 5.0f;
// A diamond this close above (and this close sideways) is clicked for.
constexpr float kDiamondAbove = 3.0f;
constexpr float kDiamondSideways = 1.2f;
// Sights older than this are forgotten.
constexpr double kMemorySeconds = 1.0;

}  // namespace

NoviceBotScript* NoviceBotScript::Create(engine::Runtime& runtime) {
  GameObject* object = runtime.CreateObject("NoviceBot");
  auto* bot = object->AddComponent<NoviceBotScript>();
  runtime.Scenes().DontDestroyOnLoad(object);
  return bot;
}

// One draw from the game's stream fixes every later stroke length, so the number of strokes drawn
// does not shift the numbers the rest of the game takes from that stream.
void NoviceBotScript::Start() { strokes.Seed(GetRandom().NextU32()); }

// Adds at most one sight a frame at the back of the queue, so sights stay in time order; the
// expiry loop here and the early break in Seen both depend on that.
void NoviceBotScript::Observe(PlayManagerInterface& play) {
  const double now = GetTime().Now();
  while (!sights.empty() && sights.front().time < now - kMemorySeconds) sights.pop_front();
  GameObject* heroObject = play.CurrentHero();
  const engine::Camera* camera = GameCamera();
  if (play.CurrentPlayState() != PLAY_STATE::GAME_PLAYING || !heroObject || !heroObject->ActiveInHierarchy() ||
      !camera) {
    // Memory does not outlive play: once a run is under way again, nothing can be acted on until a
    // fresh sight has aged by the reaction time.
    sights.clear();
    return;
  }
  const engine::RigidBody* body = heroObject->GetComponent<engine::RigidBody>();
  // A kinematic body gives no sight for this frame, but earlier sights are kept and can still be
  // acted on.
  if (!body || body->IsKinematic()) return;
  Sight sight;
  sight.time = now;
  sight.hero = heroObject->GetTransform().Position();
  sight.velocity = body->Velocity();
  if (const auto* circle = heroObject->GetComponentInChildren<engine::CircleCollider>()) {
    // The collider's radius is in local units, so it is scaled to world units; the floor of 0.01
    // keeps it from collapsing at a zero or negative scale. Without a circle the sight keeps its
    // default radius.
    sight.heroRadius = circle->Radius() * std::max(heroObject->GetTransform().LossyScale().x, 0.01f);
  }
  const auto onScreen = [&](Vec3 p) {
    const std::optional<Vec2> f = ToFraction(p);
    return f && InsideView(*f, 0.0f);
  };
  if (const GameObject* lines = play.CurrentLineManager()) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(GetRuntime());
    // The ray starts at the hero's middle, so the distances include its radius. The nearest hit is
    // picked by comparison, so the order of the hits does not matter.
    for (const engine::RaycastHit& hit : world.RaycastAll({sight.hero.x, sight.hero.y}, {0.0f, -1.0f}, kLookDown)) {
      if (!hit.gameObject || hit.collider->IsTrigger() || !HasAncestor(hit.gameObject, lines)) continue;
      if (!onScreen({sight.hero.x, sight.hero.y - hit.distance, 0.0f})) continue;
      if (!sight.lineBelow || hit.distance < *sight.lineBelow) sight.lineBelow = hit.distance;
    }
  }
  std::vector<GameObject*> found;
  CollectTagged(play.CurrentDiamondManager(), MyConstants::TAG_DIAMOND, found);
  for (const GameObject* d : found) {
    if (onScreen(d->GetTransform().Position())) sight.diamonds.push_back(d->GetTransform().Position());
  }
  // The list is shared by both searches; diamonds left in it would be remembered as enemies.
  found.clear();
  CollectTagged(play.CurrentEnemyManager(), MyConstants::TAG_ENEMY, found);
  for (const GameObject* e : found) {
    if (onScreen(e->GetTransform().Position())) sight.enemies.push_back(e->GetTransform().Position());
  }
  sights.push_back(std::move(sight));
}

// Returns null until a sight is old enough. The pointer refers into the queue, so it must not be
// kept past the frame: Observe drops old sights from the front.
const NoviceBotScript::Sight* NoviceBotScript::Seen() const {
  const double now = GetTime().Now();
  const Sight* seen = nullptr;
  for (const Sight& sight : sights) {
    if (sight.time > now - kReactionSeconds + 1e-6) break;
    // With a gesture ending at 10.0 s, the first usable sight is from 10.0 s and is acted on at
    // about 10.25 s, so the bot has seen the gesture's outcome first.
    if (sight.time >= gestureEnds) seen = &sight;
  }
  return seen;
}

void NoviceBotScript::PlayReady(PlayManagerInterface& play) {
  if (topScreen != GUIMenuState::READY_TO_START_GUI || !ScreenOpen(GUIMenuState::READY_TO_START_GUI)) return;
  const double now = GetTime().UnscaledNow();
  // A negative value means the wait has not begun. Unscaled time is used, so the wait does not
  // depend on the game's time scale.
  if (readySince < 0.0) readySince = now;
  if (now - readySince < pacing.readyDelaySeconds + kReactionSeconds) return;
  if (!GameCamera() || !play.CurrentInputManager()) return;
  // A flat stroke a little below the middle of the view, where the new hero falls; lower while
  // the interface is in the way.
  const Vec3 centre = GameCamera()->GetGameObject().GetTransform().Position();
  // Tries 2.5, 3.5, 4.5, 5.5 and 6.5 units below the centre until both ends of a stroke are clear
  // of the interface. Each try draws a new length, and success restarts the wait.
  for (float drop = 2.5f; drop <= 6.5f; drop += 1.0f) {
    if (QueueStroke(play, {centre.x, centre.y - drop, 0.0f}, StrokePixels(), 0.0f)) {
      readySince = now;
      return;
    }
  }
}

void NoviceBotScript::PlayRun(PlayManagerInterface& play) {
  GameObject* heroObject = play.CurrentHero();
  if (!heroObject) return;
  if (const HeroScript* hero = heroObject->GetComponent<HeroScript>();
      hero && hero->CurrentHeroState() == HeroScript::HERO_STATE::DEAD) {
    return;
  }
  const Sight* seen = Seen();
  if (!seen || !GameCamera()) return;
  // The first choice that queues a gesture stops the rest, so no more than one is queued per call.
  // The end time is worked out afterwards because it counts the steps just queued.
  if (TryTapEnemy(play, *seen) || TryStroke(play, *seen) || TryJump(play, *seen)) {
    gestureEnds = GetTime().Now() + QueuedSeconds();
  }
}

void NoviceBotScript::PlayOffer(PlayManagerInterface& /*play*/) {
  // A first-time player does not watch an ad for another go.
  if (PressWhenOpen(GUIMenuState::GAME_RELIFE_GUI, "DeclineButton")) ++stats.secondChancesDeclined;
}

bool NoviceBotScript::TryTapEnemy(PlayManagerInterface& play, const Sight& seen) {
  const Vec3* nearest = nullptr;
  // Starting from the limit makes it double as the range check: an enemy at exactly that distance
  // is ignored.
  float best = kEnemyNear;
  for (const Vec3& enemy : seen.enemies) {
    const float distance = Vec2::Distance({enemy.x, enemy.y}, {seen.hero.x, seen.hero.y});
    if (distance < best) {
      best = distance;
      nearest = &enemy;
    }
  }
  if (!nearest || !QueueClick(play, *nearest)) return false;
  ++stats.enemyTaps;
  return true;
}

bool NoviceBotScript::TryStroke(PlayManagerInterface& play, const Sight& seen) {
  // Past this check the downward speed is at least 0.5, so the fall term below always adds to the
  // drop. With a radius of 0.45 and a fall of 5, the line goes 3.65 units below the hero.
  if (seen.velocity.y > -0.5f || seen.lineBelow) return false;
  const engine::Camera* camera = GameCamera();
  const Vec2 half = camera->OrthographicHalfExtent();
  const Vec3 eye = camera->GetGameObject().GetTransform().Position();
  const float pixels = StrokePixels();
  const float halfLength = 0.5f * pixels * kUnitsPerPixel;
  // Under where it saw the ball, farther down the faster it fell; sloped so that the bounce
  // goes back toward the middle of the view.
  const float drop = seen.heroRadius + 1.2f + 0.4f * -seen.velocity.y;
  const float y = std::max(seen.hero.y - drop, eye.y - half.y + 0.8f);
  // Keeps the whole stroke 0.3 units inside the sides. The longest stroke, 300 pixels or 5 units,
  // needs a view at least 2.8 units wide either side of its centre, since std::clamp requires its
  // lower bound not to exceed the upper.
  const float x = std::clamp(seen.hero.x, eye.x - half.x + halfLength + 0.3f, eye.x + half.x - halfLength - 0.3f);
  // Right of the middle the line rises to the right, so its upper face leans left and the bounce
  // goes left; elsewhere it is mirrored.
  const float slope = seen.hero.x > eye.x ? 0.2f : -0.2f;
  if (!QueueStroke(play, {x, y, 0.0f}, pixels, slope)) return false;
  ++stats.linesDrawn;
  return true;
}

bool NoviceBotScript::TryJump(PlayManagerInterface& play, const Sight& seen) {
  bool wanted = seen.velocity.y < 0.0f && seen.hero.y - seen.heroRadius < -kWorldHalfHeight + 3.0f &&
                !(seen.lineBelow && *seen.lineBelow < 2.0f);
  for (const Vec3& diamond : seen.diamonds) {
    const float above = diamond.y - seen.hero.y;
    // A diamond in reach is enough by itself, whether the hero is rising, falling or above a line.
    wanted = wanted || (above > 0.3f && above < kDiamondAbove && std::fabs(diamond.x - seen.hero.x) < kDiamondSideways);
  }
  if (!wanted) return false;
  // Anywhere empty, off to a side of the upper half.
  const engine::Camera* camera = GameCamera();
  const Vec2 half = camera->OrthographicHalfExtent();
  const Vec3 eye = camera->GetGameObject().GetTransform().Position();
  for (const float side : {1.0f, -1.0f}) {
    const Vec3 spot{eye.x + side * half.x * 0.6f, eye.y + half.y * 0.3f, 0.0f};
    // Keeps the click away from where the hero was seen and off anything already there; if the
    // right side fails, the left is tried.
    if (Vec2::Distance({spot.x, spot.y}, {seen.hero.x, seen.hero.y}) < 1.5f || !EmptyAt(spot)) continue;
    if (QueueClick(play, spot)) {
      ++stats.jumps;
      return true;
    }
  }
  return false;
}

bool NoviceBotScript::QueueStroke(PlayManagerInterface& play, Vec3 centre, float pixels, float slope) {
  const float halfLength = 0.5f * pixels * kUnitsPerPixel;
  // Shortens the horizontal reach so that the sloped stroke keeps its length: a half length of 2.5
  // at slope 0.2 gives 2.45 across and 0.49 up.
  const float dx = halfLength / std::sqrt(1.0f + slope * slope);
  const Vec3 from{centre.x - dx, centre.y - slope * dx, 0.0f};
  const Vec3 to{centre.x + dx, centre.y + slope * dx, 0.0f};
  const std::optional<Vec2> a = ToFraction(from);
  const std::optional<Vec2> b = ToFraction(to);
  // Both ends are checked before any step is queued, so a refusal leaves the queue as it was and
  // the caller can try something else.
  if (!a || !b || !ClearOfInterface(play, *a) || !ClearOfInterface(play, *b)) return false;
  // As the screen shows it now: one move a frame at the stroke's speed.
  const float frameSeconds = std::max(GetTime().DeltaTime(), 1e-3f);
  // At 60 frames a second a 300-pixel stroke takes 18 moves. The floor on the frame time above
  // prevents a division by zero when no time has passed.
  const int frames = std::max(1, static_cast<int>(std::ceil(pixels / (kStrokePixelsPerSecond * frameSeconds))));
  Step down;
  down.type = InputEvent::Type::DOWN;
  down.fraction = *a;
  pending.push_back(down);
  // Starts at 1 because the press already sits on the first end; the last move lands on the
  // second, where the release follows.
  for (int i = 1; i <= frames; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(frames);
    Step move;
    move.fraction = *a + (*b - *a) * k;
    pending.push_back(move);
  }
  Step up;
  up.type = InputEvent::Type::UP;
  up.fraction = *b;
  pending.push_back(up);
  QueueRest();
  return true;
}

bool NoviceBotScript::QueueClick(PlayManagerInterface& play, Vec3 world) {
  const std::optional<Vec2> at = ToFraction(world);
  if (!at || !ClearOfInterface(play, *at)) return false;
  const float frameSeconds = std::max(GetTime().DeltaTime(), 1e-3f);
  // At 60 frames a second 0.08 s rounds to 5: the press, four waiting steps, then the release five
  // frames after the press.
  const int held = std::max(1, static_cast<int>(std::lround(kTapSeconds / frameSeconds)));
  Step down;
  down.type = InputEvent::Type::DOWN;
  down.fraction = *at;
  pending.push_back(down);
  for (int i = 1; i < held; ++i) {
    Step hold;
    hold.wait = true;
    pending.push_back(hold);
  }
  Step up;
  up.type = InputEvent::Type::UP;
  up.fraction = *at;
  pending.push_back(up);
  QueueRest();
  return true;
}

// Takes one step per frame and assumes coming frames last as long as this one: 20 steps at 1/60 s
// make about 0.33 s.
double NoviceBotScript::QueuedSeconds() const {
  return static_cast<double>(pending.size()) * static_cast<double>(GetTime().DeltaTime());
}

float NoviceBotScript::StrokePixels() {
  return kStrokeMinPixels + (kStrokeMaxPixels - kStrokeMinPixels) * strokes.Value();
}

}  // namespace game
