// Layering probe that must not compile: a hero piece reaching up to the play manager.
#include "game/flow/PlayManagerScript.h"
