// Layering probe that must compile: a hero piece includes the input pieces below it.
#include "game/play/input/CleanInputManagerScript.h"
