// SimulationTemplates: builders of the scripted game's objects from the live pieces' parts.
#include "game/tutorial/SimulationTemplates.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/tutorial/DiamondScriptSimulation.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/LineParentScriptSimulation.h"
#include "game/tutorial/LineScriptSimulation.h"

namespace game {
namespace {

using Names = SimulationTemplateNames;

// Builds the scripted game's input object and the templates for its lines, line manager, hero and
// diamonds. The input manager is created at once, so that its object can be passed as localInput
// to the line manager and hero templates; the others are recipes whose lambdas run when an object
// is built. Those lambdas hold copies of their definitions and references, since the caller's
// arguments may be gone by then. Draw layers and physics layers are set separately, on renderers
// and on colliders.
void PutOnLayer(engine::GameObject& object, int layer) {
  for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) renderer->SetLayer(layer);
}

}  // namespace

void PutOnPhysicsLayer(engine::GameObject& object, int layer) {
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true)) collider->SetLayer(layer);
}

engine::GameObject* CreateSimulatedInputManager(engine::GameObject* parent) {
  engine::GameObject* object = engine::Runtime::Current().CreateObject(Names::kInputManager, parent);
  object->SetTag(MyConstants::TAG_MANAGER);
  object->AddComponent<InputManagerScriptSimulation>();
  return object;
}

// Reuses the drawn line's recipe: LineTemplate receives callbacks that supply the scripted root,
// the extra components and the scripted line, and an outer template then sets the layers on the
// finished object.
engine::Template SimulatedLineTemplate(const SimulatedLineDef& def) {
  LineParts parts;
  parts.addParent = [](engine::GameObject& root) { return root.AddComponent<LineParentScriptSimulation>(); };
  // Captures def by value because the default argument is a temporary that ends with the call,
  // long before a line is built.
  parts.addExtras = [def](engine::GameObject& solid) {
    auto* polyline = solid.AddComponent<engine::PolylineRenderer>();
    polyline->SetWidth(def.polylineWidth);
    polyline->SetColor(def.polylineColor);
    // The stored points go to the polyline unchanged, so they are read as world positions and the
    // object's own transform does not shift them.
    polyline->SetUseWorldSpace(true);
    // One above the solid's order, so a solid at 10 has its polyline at 11, drawn over it.
    polyline->SetSortingOrder(def.line.sortingOrder + 1);
    solid.AddComponent<engine::EdgeCollider>();
  };
  parts.addLine = [def](engine::GameObject& solid) {
    auto* line = solid.AddComponent<LineScriptSimulation>();
    // This value stays in force because LineScriptSimulation overrides RefreshCollapseInterval
    // with an empty body.
    line->subsequentCollapseTimeInterval = def.subsequentCollapseTimeIntervalTicks;
    line->isTutorial = def.isTutorial;
    return line;
  };
  engine::Template line = LineTemplate(def.line, parts);
  const int layer = def.layer;
  const int physicsLayer = def.physicsLayer;
  // The layers come after line.Build, since the renderers and colliders they are set on exist only
  // once the parts are made.
  return engine::Template(LineTemplateNames::kRoot, [line, layer, physicsLayer](engine::GameObject& root) {
    line.Build(root);
    PutOnLayer(root, layer);
    PutOnPhysicsLayer(root, physicsLayer);
  });
}

engine::Template SimulatedLineManagerTemplate(const SimulatedLineDef& def, engine::GameObject* localInput) {
  engine::Template line = SimulatedLineTemplate(def);
  engine::Ref<engine::GameObject> input = localInput;
  return engine::Template(Names::kLineManager, [line, input](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    auto* manager = root.AddComponent<LineManagerScriptSimulation>();
    manager->lineTemplate = line;
    // Decided when the manager is built, not when the template is made. A null input leaves the
    // flag false, and SetUpListening then turns to the play manager.
    manager->useLocalInputManager = input.Get() != nullptr;
    manager->localInputManager = input;
  });
}

engine::Template SimulatedHeroTemplate(const HeroTemplateDef& def, engine::GameObject* localInput,
                                       std::shared_ptr<const ArtLibrary> art, int layer, int physicsLayer) {
  engine::Ref<engine::GameObject> input = localInput;
  // The burst is a template of its own, which HeroScriptSimulation::Die instantiates apart from
  // the hero, so it needs its own draw layer and stays visible once the hero is inactive.
  engine::Template burst(Names::kHeroBurst, [def, art, layer](engine::GameObject& root) {
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    root.AddComponent<engine::ParticleSystem>(HeroDeathBurstDef(def));
    auto* sparks = root.AddComponent<engine::ParticleRenderer>();
    sparks->SetSprite(library->Find(ArtLibrary::kParticle));
    // Four above the face's order: a face at 20 gets sparks at 24.
    sparks->SetSortingOrder(def.sortingOrder + 4);
    sparks->SetLayer(layer);
  });
  return engine::Template(Names::kHero, [def, input, art, layer, physicsLayer, burst](engine::GameObject& root) {
    // The art is resolved inside the lambda, so a null art is settled at each build and not when
    // the template is made.
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    AddHeroBody(root, def);
    auto* hero = root.AddComponent<HeroScriptSimulation>();
    hero->jumpUpVector = def.jumpUpVector;
    hero->jumpTapSpeed = def.jumpTapSpeed;
    hero->shieldDeflectionForce = def.shieldDeflectionForce;
    hero->useLocalInputManager = input.Get() != nullptr;
    hero->localInputManager = input;
    hero->burstParticles = burst;
    auto* face = root.AddComponent<engine::SpriteRenderer>();
    face->SetSprite(library->Hero(ArtLibrary::HeroExpression::NORMAL));
    const float size = HeroFaceSize(def);
    face->SetSize({size, size});
    face->SetSortingOrder(def.sortingOrder);
    face->SetLayer(layer);
    // Runs after AddHeroBody so that the colliders made there are covered too.
    PutOnPhysicsLayer(root, physicsLayer);
  });
}

engine::Template SimulatedDiamondTemplate(const SimulatedDiamondDef& def, std::shared_ptr<const ArtLibrary> art) {
  return engine::Template(Names::kDiamond, [def, art](engine::GameObject& root) {
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    root.SetTag(MyConstants::TAG_DIAMOND);
    auto* collider = root.AddComponent<engine::CircleCollider>();
    // By default the radius of 0.42 gives a circle 0.84 across, slightly inside the 0.9 picture.
    collider->SetRadius(def.colliderRadius);
    // A trigger reports overlaps without blocking, so a diamond does not deflect what touches it.
    collider->SetTrigger(true);
    collider->SetLayer(def.physicsLayer);
    auto* diamond = root.AddComponent<DiamondScriptSimulation>();
    diamond->timeForDecay = def.timeForDecaySeconds;
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(library->Find(ArtLibrary::kDiamond));
    sprite->SetSize({def.size, def.size});
    sprite->SetSortingOrder(def.sortingOrder);
    sprite->SetLayer(def.layer);
  });
}

}  // namespace game
