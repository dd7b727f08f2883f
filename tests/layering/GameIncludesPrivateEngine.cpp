// Layering probe that must not compile: the game reaching the Box2D body behind the colliders.
#include "engine/physics/ColliderBody.h"
