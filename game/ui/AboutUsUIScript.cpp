// AboutUsUIScript: "v" + the version, written on every opening.
#include "game/ui/AboutUsUIScript.h"

#include <string>

#include "engine/ui/UIText.h"
#include "game/core/Version.h"

namespace game {

void AboutUsUIScript::OnEnable() {
  if (engine::UIText* text = versionText.Get()) text->SetText("v" + std::string(Version::Text()));
}

}  // namespace game
