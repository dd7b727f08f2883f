// Layering probe that must not compile: the engine reaching into the game.
#include "game/core/MyConstants.h"
