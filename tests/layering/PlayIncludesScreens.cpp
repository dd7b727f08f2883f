// Layering probe that must not compile: a hero piece reaching up to the GUI manager.
#include "game/ui/GuiManagerScript.h"
