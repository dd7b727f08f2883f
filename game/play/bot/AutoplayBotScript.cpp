// AutoplayBotScript: reads the scene each frame, plans one pointer gesture at a time and plays it out.
#include "game/play/bot/AutoplayBotScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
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
#include "game/play/hero/HeroScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

// The input manager's drag tolerance is about a percent of the view's height (a sixth of a
// unit); a line's first press sits this far before its start, so the first move already
// counts as a drag.
constexpr float kDragLead = 0.3f;
// The line manager drops the first drag events of a stroke (one returns it to idle, the next
// starts the line without a point): the stroke holds at its start for these frames.
constexpr int kStrokeLeadFrames = 3;
// Taps an enemy takes to burst; more taps on a bursting enemy are wasted.
constexpr int kEnemyTapsToBurst = 3;
// An enemy is tapped only while the hero is this near (farther ones cannot hurt soon).
constexpr float kEnemyReach = 9.0f;

using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

}  // namespace

AutoplayBotScript* AutoplayBotScript::Create(engine::Runtime& runtime) {
  GameObject* object = runtime.CreateObject("AutoplayBot");
  auto* bot = object->AddComponent<AutoplayBotScript>();
  runtime.Scenes().DontDestroyOnLoad(object);
  return bot;
}

void AutoplayBotScript::Start() {
  // Its own stream, seeded from the game's: the bot's lapses repeat with the game's seed.
  lapses.Seed(GetRandom().NextU32());
}

void AutoplayBotScript::PlayReady(PlayManagerInterface& play) {
  if (topScreen != GUIMenuState::READY_TO_START_GUI || !ScreenOpen(GUIMenuState::READY_TO_START_GUI)) return;
  const double now = GetTime().UnscaledNow();
  if (readySince < 0.0) readySince = now;
  if (now - readySince < pacing.readyDelaySeconds) return;
  if (!GameCamera() || !play.CurrentInputManager()) return;

  // A gentle line a little below the middle of the view, where the new hero falls; lower
  // rows are tried while the interface is in the way.
  const Vec3 centre = GameCamera()->GetGameObject().GetTransform().Position();
  for (float drop = 2.5f; drop <= 6.5f; drop += 1.0f) {
    const Vec3 from{centre.x - settings.lineHalfWidth, centre.y - drop, 0.0f};
    const Vec3 to{centre.x + settings.lineHalfWidth, centre.y - drop - 0.3f, 0.0f};
    const std::optional<Vec2> a = ToFraction(from);
    const std::optional<Vec2> b = ToFraction(to);
    if (a && b && ClearOfInterface(play, *a) && ClearOfInterface(play, *b)) {
      QueueLine(from, to);
      readySince = now;
      return;
    }
  }
}

void AutoplayBotScript::PlayRun(PlayManagerInterface& play) {
  GameObject* heroObject = play.CurrentHero();
  if (!heroObject || !heroObject->ActiveInHierarchy()) return;
  if (const HeroScript* hero = heroObject->GetComponent<HeroScript>();
      hero && hero->CurrentHeroState() == HeroScript::HERO_STATE::DEAD) {
    return;
  }
  const engine::RigidBody* body = heroObject->GetComponent<engine::RigidBody>();
  if (!body || body->IsKinematic() || !GameCamera()) return;
  const Vec3 hero = heroObject->GetTransform().Position();
  const Vec3 velocity = body->Velocity();
  if (const auto* circle = heroObject->GetComponentInChildren<engine::CircleCollider>()) {
    heroRadius = circle->Radius() * std::max(heroObject->GetTransform().LossyScale().x, 0.01f);
  }
  gravity = engine::PhysicsWorld::Get(GetRuntime()).Gravity().y * body->GravityScale();
  followedHero = hero;
  followedVelocity = velocity;

  // Now and then it looks away, as players do, more often the longer the run has lasted; the
  // hero is on its own meanwhile. A new hero is a new run.
  const double now = GetTime().Now();
  if (runHero.Get() != heroObject) {
    runHero = heroObject;
    runStart = now;
  }
  if (now < lapseUntil) return;
  const float tiredness = 1.0f + static_cast<float>(now - runStart) / std::max(settings.fatigueSeconds, 1.0f);
  if (settings.lapsesPerMinute > 0.0f &&
      lapses.Value() < GetTime().DeltaTime() * settings.lapsesPerMinute * tiredness / 60.0f) {
    lapseUntil = now + settings.lapseSeconds;
    ++stats.lapses;
    return;
  }

  const std::optional<float> below = LineBelow(play, hero, velocity);
  if (TryWallGuard(play, hero, velocity)) return;
  if (TryDrawLine(play, hero, velocity, below)) return;
  if (TryJump(play, hero, velocity, below)) return;
  TryTapEnemy(play, hero);
}

void AutoplayBotScript::PlayOffer(PlayManagerInterface& play) {
  // Only the first death of a run takes the offer: once a second chance has been used the
  // next offer is declined.
  const bool accept = play.CurrentChancesForExtraLifeUsed() == 0;
  if (PressWhenOpen(GUIMenuState::GAME_RELIFE_GUI, accept ? "WatchAdButton" : "DeclineButton")) {
    ++(accept ? stats.secondChancesAccepted : stats.secondChancesDeclined);
  }
}

bool AutoplayBotScript::TryDrawLine(PlayManagerInterface& play, Vec3 hero, Vec3 velocity, std::optional<float> below) {
  if (velocity.y > settings.drawWhileRisingBelow) return false;
  // Low in the field a line is wanted right under the hero, so that it climbs back up; higher
  // up any line within reach will catch it.
  const bool low = hero.y < settings.climbBelowY;
  if (below && *below <= (low ? settings.climbLookDown : settings.lineLookDown)) return false;
  if (!low && velocity.y > -settings.fallingSpeed) return false;

  const engine::Camera* camera = GameCamera();
  const Vec2 half = camera->OrthographicHalfExtent();
  const Vec3 eye = camera->GetGameObject().GetTransform().Position();
  const float floorY = std::max(eye.y - half.y + settings.viewMargin, -kWorldHalfHeight + settings.floorAboveBottom);
  const float sideLimit = half.x - settings.sideMargin;

  // Deeper below a fast fall, so the line is there before the hero is.
  const float fall = std::max(-velocity.y, 0.0f);
  const float drop = std::max(settings.minLineDrop, heroRadius + 0.5f + fall * 0.3f);
  const float lineY = std::max(hero.y - drop, floorY);
  if (lineY > hero.y - heroRadius - 0.35f) return false;  // no room below: a jump may help

  // When the hero meets the line's height: the later root of y(t) = lineY + r.
  const float a = 0.5f * gravity;
  const float b = velocity.y;
  const float c = hero.y - (lineY + heroRadius);
  float t = 0.0f;
  if (a < -1e-4f) {
    t = (-b - std::sqrt(std::max(b * b - 4.0f * a * c, 0.0f))) / (2.0f * a);
  } else if (b < -1e-4f) {
    t = -c / b;
  }
  t = std::max(t, 0.0f);
  const float landX = std::clamp(hero.x + velocity.x * t, eye.x - sideLimit, eye.x + sideLimit);
  const float impact = std::max(-(velocity.y + gravity * t), 2.0f);

  // The bounce leaves toward the lower end of a sloped line: aim it at the nearest diamond
  // clear of the walls, else back toward the middle, countering the sideways speed the hero
  // already has. A ball meeting a slope s at speed v gains about v (1 + e) s sideways.
  float targetX = eye.x;
  if (const std::optional<Vec3> diamond = NearestDiamond(play, hero);
      diamond && std::fabs(diamond->x - eye.x) < sideLimit && diamond->y > lineY) {
    targetX = diamond->x;
  }
  const float rise = settings.bounciness * impact;
  const float flight = std::max(rise / -std::min(gravity, -1.0f), 0.3f);
  const float wantedVx = std::clamp((targetX - landX) / flight, -settings.maxSidewaysSpeed, settings.maxSidewaysSpeed);
  const float slope = std::clamp((wantedVx - velocity.x) / (impact * (1.0f + settings.bounciness)), -settings.maxSlope,
                                 settings.maxSlope);

  // Drawn from the upper end down: the collapse starts at the first point, away from where the
  // bounce carries the hero.
  const float dx = settings.lineHalfWidth;
  Vec3 from{landX - dx, lineY + slope * dx, 0.0f};
  Vec3 to{landX + dx, lineY - slope * dx, 0.0f};
  if (slope < 0.0f) std::swap(from, to);
  for (Vec3* end : {&from, &to}) {
    end->x = std::clamp(end->x, eye.x - half.x + settings.viewMargin, eye.x + half.x - settings.viewMargin);
    end->y = std::max(end->y, floorY);
  }
  const std::optional<Vec2> fa = ToFraction(from);
  const std::optional<Vec2> fb = ToFraction(to);
  if (!fa || !fb || !ClearOfInterface(play, *fa) || !ClearOfInterface(play, *fb)) return false;
  QueueLine(from, to);
  ++stats.linesDrawn;
  return true;
}

bool AutoplayBotScript::TryWallGuard(PlayManagerInterface& play, Vec3 hero, Vec3 velocity) {
  const engine::Camera* camera = GameCamera();
  const Vec2 half = camera->OrthographicHalfExtent();
  const Vec3 eye = camera->GetGameObject().GetTransform().Position();
  // Where the hero's middle touches a side wall's teeth or the top's.
  const float deadlyX = half.x - settings.wallReach - heroRadius;
  const float deadlyTop = kWorldHalfHeight - settings.wallReach - heroRadius;

  Vec3 from;
  Vec3 to;
  const float side = velocity.x >= 0.0f ? 1.0f : -1.0f;
  const float gap = deadlyX - side * (hero.x - eye.x);
  const float apex = velocity.y > 0.0f ? hero.y + velocity.y * velocity.y / (-2.0f * std::min(gravity, -1.0f)) : hero.y;
  if (std::fabs(velocity.x) > 0.2f && gap < std::fabs(velocity.x) * settings.wallWarningSeconds + 0.3f) {
    // Heading for a side wall: an upright line between the two sends the hero back.
    if (LineBeside(play, hero, side, gap + heroRadius)) return false;
    const float t = std::max(gap - settings.guardInsideWall, 0.0f) / std::fabs(velocity.x);
    const float x = std::min(side * (hero.x - eye.x) + std::max(gap - settings.guardInsideWall, 0.3f),
                             half.x - settings.viewMargin * 0.5f);
    const float y = hero.y + velocity.y * t + 0.5f * gravity * t * t;
    // Leaning with its top toward the wall, so the hero comes off it a little upward; never
    // quite upright, which the physics takes badly.
    const float lean = settings.guardLean * side;
    from = {eye.x + side * x + lean, y + settings.guardHalfHeight, 0.0f};
    to = {eye.x + side * x - lean, y - settings.guardHalfHeight, 0.0f};
  } else if (apex > deadlyTop - 0.4f) {
    // About to rise into the top: a flat line above it turns it back.
    const float y = std::min(deadlyTop - heroRadius - 0.3f, apex - 0.2f);
    if (y < hero.y + heroRadius + 0.3f) return false;
    from = {hero.x - settings.lineHalfWidth, y, 0.0f};
    to = {hero.x + settings.lineHalfWidth, y, 0.0f};
  } else {
    return false;
  }
  const std::optional<Vec2> fa = ToFraction(from);
  const std::optional<Vec2> fb = ToFraction(to);
  if (!fa || !fb || !ClearOfInterface(play, *fa) || !ClearOfInterface(play, *fb)) return false;
  QueueLine(from, to);
  ++stats.linesDrawn;
  return true;
}

bool AutoplayBotScript::TryJump(PlayManagerInterface& play, Vec3 hero, Vec3 velocity, std::optional<float> below) {
  bool wanted = false;
  // Sitting on a line with little bounce left: a jump keeps it going.
  if (below && *below < heroRadius + 0.3f && std::fabs(velocity.y) < settings.restingSpeed &&
      hero.y < settings.jumpBelowY) {
    wanted = true;
  }
  // About to fall onto the bottom of the field with nothing close to land on.
  if (!wanted && velocity.y < 0.0f && hero.y - heroRadius < -kWorldHalfHeight + settings.jumpAboveBottom &&
      !(below && *below < settings.climbLookDown)) {
    wanted = true;
  }
  // A diamond just above.
  if (!wanted && hero.y < settings.jumpBelowY) {
    if (const std::optional<Vec3> diamond = NearestDiamond(play, hero)) {
      const float above = diamond->y - hero.y;
      wanted = above > 0.3f && above < settings.jumpForDiamondAbove &&
               std::fabs(diamond->x - hero.x) < settings.jumpForDiamondSideways;
    }
  }
  if (!wanted) return false;
  // A jump keeps the sideways speed: none that would carry the hero into a wall.
  if (velocity.y > settings.restingSpeed) return false;
  {
    const engine::Camera* camera = GameCamera();
    const float limit = camera->OrthographicHalfExtent().x - settings.sideMargin;
    const float eyeX = camera->GetGameObject().GetTransform().Position().x;
    if (std::fabs(hero.x + velocity.x * 1.2f - eyeX) > limit) return false;
  }

  // Any empty spot in view will do; off to the sides of the upper half first, where the hero
  // seldom is.
  const engine::Camera* camera = GameCamera();
  const Vec3 eye = camera->GetGameObject().GetTransform().Position();
  const Vec2 half = camera->OrthographicHalfExtent();
  const Vec3 candidates[] = {
      {eye.x + half.x * 0.6f, eye.y + half.y * 0.3f, 0.0f}, {eye.x - half.x * 0.6f, eye.y + half.y * 0.3f, 0.0f},
      {eye.x + half.x * 0.6f, eye.y - half.y * 0.2f, 0.0f}, {eye.x - half.x * 0.6f, eye.y - half.y * 0.2f, 0.0f},
      {eye.x, eye.y + half.y * 0.5f, 0.0f},
  };
  for (const Vec3& spot : candidates) {
    if (Vec2::Distance({spot.x, spot.y}, {hero.x, hero.y}) < 1.5f) continue;
    const std::optional<Vec2> fraction = PressAt(spot, settings.jumpHoldFrames);
    if (fraction && ClearOfInterface(play, *fraction) && EmptyAt(spot)) {
      QueueTap(spot, settings.jumpHoldFrames);
      ++stats.jumps;
      return true;
    }
  }
  return false;
}

bool AutoplayBotScript::TryTapEnemy(PlayManagerInterface& play, Vec3 hero) {
  std::vector<GameObject*> enemies;
  CollectTagged(play.CurrentEnemyManager(), MyConstants::TAG_ENEMY, enemies);
  GameObject* best = nullptr;
  float bestDistance = kEnemyReach;
  for (GameObject* enemy : enemies) {
    const Vec3 p = enemy->GetTransform().Position();
    const float distance = Vec2::Distance({p.x, p.y}, {hero.x, hero.y});
    if (distance >= bestDistance) continue;
    const engine::Ref<GameObject> key(enemy);
    const auto tapped = std::find_if(enemyTaps.begin(), enemyTaps.end(), [&](const auto& e) { return e.first == key; });
    if (tapped != enemyTaps.end() && tapped->second >= kEnemyTapsToBurst) continue;
    const std::optional<Vec2> fraction = PressAt(p, 1);
    if (!fraction || !InsideView(*fraction, 0.05f) || !ClearOfInterface(play, *fraction)) continue;
    best = enemy;
    bestDistance = distance;
  }
  // Forget enemies that are gone.
  std::erase_if(enemyTaps, [](const auto& e) { return !e.first; });
  if (!best) return false;
  const engine::Ref<GameObject> key(best);
  auto tapped = std::find_if(enemyTaps.begin(), enemyTaps.end(), [&](const auto& e) { return e.first == key; });
  if (tapped == enemyTaps.end()) {
    enemyTaps.emplace_back(key, 0);
    tapped = enemyTaps.end() - 1;
  }
  ++tapped->second;
  QueueTap(best->GetTransform().Position(), 1);
  ++stats.enemyTaps;
  return true;
}

std::optional<float> AutoplayBotScript::LineBelow(PlayManagerInterface& play, Vec3 hero, Vec3 velocity) const {
  const GameObject* lines = play.CurrentLineManager();
  if (!lines) return std::nullopt;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get(GetRuntime());
  // Down from the hero's middle and from where it is drifting to.
  const float lead = std::clamp(velocity.x * 0.25f, -1.0f, 1.0f);
  std::optional<float> nearest;
  for (const float dx : {0.0f, lead}) {
    const Vec2 origin{hero.x + dx, hero.y};
    for (const engine::RaycastHit& hit : world.RaycastAll(origin, {0.0f, -1.0f}, settings.lineLookDown)) {
      if (!hit.gameObject || hit.collider->IsTrigger() || !HasAncestor(hit.gameObject, lines)) continue;
      if (!nearest || hit.distance < *nearest) nearest = hit.distance;
    }
    if (dx == lead) break;
  }
  return nearest;
}

bool AutoplayBotScript::LineBeside(PlayManagerInterface& play, Vec3 hero, float side, float distance) const {
  const GameObject* lines = play.CurrentLineManager();
  if (!lines) return false;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get(GetRuntime());
  for (const float dy : {0.0f, -heroRadius * 0.8f, heroRadius * 0.8f}) {
    for (const engine::RaycastHit& hit : world.RaycastAll({hero.x, hero.y + dy}, {side, 0.0f}, distance)) {
      if (hit.gameObject && !hit.collider->IsTrigger() && HasAncestor(hit.gameObject, lines)) return true;
    }
  }
  return false;
}

std::optional<Vec3> AutoplayBotScript::NearestDiamond(PlayManagerInterface& play, Vec3 hero) const {
  // Power-ups are worth more than a diamond: one twice as far away is as tempting.
  std::vector<GameObject*> diamonds;
  CollectTagged(play.CurrentDiamondManager(), MyConstants::TAG_DIAMOND, diamonds);
  std::vector<GameObject*> powerUps;
  CollectTagged(play.CurrentPowerUpManager(), MyConstants::TAG_POWER_UP, powerUps);
  std::optional<Vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  const auto consider = [&](const GameObject* prize, float weight) {
    const Vec3 p = prize->GetTransform().Position();
    const float distance = weight * Vec2::Distance({p.x, p.y}, {hero.x, hero.y});
    if (distance < bestDistance) {
      bestDistance = distance;
      best = p;
    }
  };
  for (const GameObject* diamond : diamonds) consider(diamond, 1.0f);
  for (const GameObject* powerUp : powerUps) consider(powerUp, 0.5f);
  return best;
}

void AutoplayBotScript::QueueLine(Vec3 from, Vec3 to) {
  Vec2 along{to.x - from.x, to.y - from.y};
  along = along.Length() > 1e-4f ? along / along.Length() : Vec2{1.0f, 0.0f};
  // The follow camera holds still from the moment the touch becomes a drag (its first move)
  // until the finger lifts, so every step is placed where its world point is on the screen as
  // the camera will stand then.
  std::deque<Step> gesture;
  const auto add = [&](InputEvent::Type type, Vec3 world) {
    const std::optional<Vec2> at = PressAt(world, 1);
    if (!at) return false;
    Step step;
    step.type = type;
    step.fraction = *at;
    gesture.push_back(step);
    return true;
  };
  bool ok = add(InputEvent::Type::DOWN, {from.x - along.x * kDragLead, from.y - along.y * kDragLead, 0.0f});
  for (int i = 0; ok && i < kStrokeLeadFrames; ++i) ok = add(InputEvent::Type::MOVE, from);
  const int frames = std::max(settings.lineSweepFrames, 1);
  for (int i = 1; ok && i <= frames; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(frames);
    ok = add(InputEvent::Type::MOVE, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0.0f});
  }
  if (!ok || !add(InputEvent::Type::UP, to)) return;
  pending.insert(pending.end(), gesture.begin(), gesture.end());
  QueueRest();
}

void AutoplayBotScript::QueueTap(Vec3 world, int holdFrames) {
  // Released over the spot aimed at: the tap is read where the finger lifts.
  const std::optional<Vec2> at = PressAt(world, std::max(holdFrames, 1));
  if (!at) return;
  Step down;
  down.type = InputEvent::Type::DOWN;
  down.fraction = *at;
  pending.push_back(down);
  // The finger stays where it went down on the screen, wherever the camera takes the world.
  for (int i = 1; i < holdFrames; ++i) {
    Step hold;
    hold.fraction = *at;
    pending.push_back(hold);
  }
  Step up;
  up.type = InputEvent::Type::UP;
  up.fraction = *at;
  pending.push_back(up);
  QueueRest();
}

std::optional<Vec2> AutoplayBotScript::PressAt(Vec3 world, int framesAhead) const {
  return ToFraction({world.x, world.y - CameraRiseAfter(framesAhead), world.z});
}

float AutoplayBotScript::CameraRiseAfter(int framesAhead) const {
  const engine::Camera* camera = GameCamera();
  if (!followedHero || !camera) return 0.0f;
  // The step played k frames from now is read through the camera as it follows the hero
  // after k more physics steps; the camera keeps the field's ends at the view's edges.
  const float t = static_cast<float>(framesAhead) * GetTime().DeltaTime();
  const float heroY = followedHero->y + followedVelocity.y * t + 0.5f * gravity * t * t;
  const float limit = kWorldHalfHeight - kCameraHalfHeight;
  return std::clamp(heroY, -limit, limit) - camera->GetGameObject().GetTransform().Position().y;
}

}  // namespace game
