// AboutUsUIScript: the about screen's version line.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class UIText;
}

namespace game {

/// Each time the about screen becomes active, versionText reads "v" and the app's version.
class AboutUsUIScript : public engine::Component {
 public:
  engine::Ref<engine::UIText> versionText;

  void OnEnable() override;
};

}  // namespace game
