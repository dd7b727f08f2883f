// LineTemplates: builds the line manager object and the three objects of each drawn line.
#include "game/play/lines/LineTemplates.h"

#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/play/common/DebriParticleSystemScript.h"
#include "game/play/lines/LineManagerScript.h"
#include "game/play/lines/LineParentScript.h"
#include "game/play/lines/LineScript.h"

namespace game {
namespace {

// Lifetime and size are drawn from ranges hung on the def's maximum: a debrisLifetimeSeconds of 2
// gives crumbs that live 1 to 2 seconds, and a debrisSize of 0.5 gives sizes from 0.2 to 0.5.
engine::ParticleSystemDef DebrisDef(const LineTemplateDef& def) {
  engine::ParticleSystemDef debris;
  // Looping: the crumbs keep coming for as long as the line collapses, then play out.
  debris.looping = true;
  debris.playOnEnable = true;
  debris.duration = 1.0f;
  debris.rateOverTime = def.debrisPerSecond;
  debris.lifetimeMin = 0.5f * def.debrisLifetimeSeconds;
  debris.lifetimeMax = def.debrisLifetimeSeconds;
  debris.speedMin = 0.4f;
  debris.speedMax = 1.6f;
  debris.sizeMin = 0.4f * def.debrisSize;
  debris.sizeMax = def.debrisSize;
  debris.startColor = def.debrisColor;
  debris.startColorAlt = def.debrisColorAlt;
  debris.direction = {0.0f, 1.0f, 0.0f};
  debris.spreadDegrees = 180.0f;
  // Half the solid's thickness, so the crumbs' source scales with the line.
  debris.shapeRadius = 0.5f * def.yExtrusion;
  debris.gravity = {0.0f, -9.0f, 0.0f};
  debris.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
  debris.colorOverLifetime = {{0.0f, engine::Color::White()}, {1.0f, engine::Color::White().WithAlpha(0.0f)}};
  // Rate times longest lifetime bounds how many crumbs are alive: 100 per second living up to 2
  // seconds just reaches this cap, and more than that can run into it.
  debris.maxParticles = 200;
  return debris;
}

}  // namespace

engine::Template LineTemplate(const LineTemplateDef& def, const LineParts& parts) {
  // One material for every line: they all look alike.
  auto material = std::make_shared<engine::Material>("LineInk", def.color, engine::Material::Shading::UNLIT);
  // The builder captures by value because it runs after this call has returned; copying the shared
  // pointer keeps the one material alive and common to each line built.
  return engine::Template(LineTemplateNames::kRoot, [def, material, parts](engine::GameObject& root) {
    engine::Runtime& runtime = root.GetRuntime();
    root.SetTag(MyConstants::TAG_LINE);
    // A hook replaces the default component and must return a valid pointer, which is written to
    // at once.
    LineParentScript* parent = parts.addParent ? parts.addParent(root) : root.AddComponent<LineParentScript>();
    parent->selfDestructTime = def.selfDestructTime;
    parent->speed = def.selfDestructSpeed;

    // The root gets two children, this one and the debris. LineScript destroys only its own
    // object, which leaves one child and lets LineParentScript start its countdown.
    engine::GameObject* solid = runtime.CreateObject(LineTemplateNames::kSolid, &root);
    solid->SetTag(MyConstants::TAG_LINE);
    auto* renderer = solid->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(material);
    renderer->SetSortingOrder(def.sortingOrder);
    // Renderer and collider sit on the same object as the LineScript, which finds both with
    // GetComponent.
    auto* collider = solid->AddComponent<engine::MeshCollider>();
    engine::PhysicsMaterial physics;
    physics.friction = def.friction;
    physics.bounciness = def.bounciness;
    collider->SetMaterial(physics);

    engine::GameObject* debris = runtime.CreateObject(LineTemplateNames::kDebris, &root);
    auto* particles = debris->AddComponent<engine::ParticleSystem>(DebrisDef(def));
    // One above the solid, so crumbs sort after their line.
    debris->AddComponent<engine::ParticleRenderer>()->SetSortingOrder(def.sortingOrder + 1);
    debris->AddComponent<DebriParticleSystemScript>()->ps = particles;

    // Extras go on before the line component, so an addLine hook can already find them.
    if (parts.addExtras) parts.addExtras(*solid);
    LineScript* line = parts.addLine ? parts.addLine(*solid) : solid->AddComponent<LineScript>();
    line->debriParticles = debris;
    // Ticks, not seconds: 300 means at least 3 seconds.
    line->maxTimeBeforeCollapsing = def.maxTimeBeforeCollapsingTicks;
    // The collapse interval itself is not set here, since LineScript refreshes it every frame, by
    // default from this curve.
    line->subsequentCollapseTimeMap = def.subsequentCollapseTimeMap;
    line->minPointDifferenceToIgnore = def.minPointDifferenceToIgnore;
    line->lineSegmentSize = def.lineSegmentSize;
    line->zExtrusion = def.zExtrusion;
    line->yExtrusion = def.yExtrusion;
  });
}

engine::Template LineManagerTemplate(const LineTemplateDef& def) {
  // Built once and captured below, so all lines from this template share one material.
  engine::Template line = LineTemplate(def);
  return engine::Template(LineTemplateNames::kManager, [line](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    root.AddComponent<LineManagerScript>()->lineTemplate = line;
  });
}

}  // namespace game
