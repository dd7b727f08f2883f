// AudioManagerTemplates: builds the audio manager from the clip catalogue.
#include "game/audio/AudioManagerTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/audio/ClipLibrary.h"

namespace game {
namespace {

using SourceField = engine::Ref<engine::AudioSource> AudioManagerScript::*;

struct Slot {
  const char* name;  // the clip's name in the library, and the child's
  SourceField field;
};

const std::array<Slot, 20> kSlots{{
    {"gameMainMusic", &AudioManagerScript::gameMainMusic},
    {"cutSceneMusic", &AudioManagerScript::cutSceneMusic},
    {"collectShieldPowerUp", &AudioManagerScript::collectShieldPowerUp},
    {"reboundOnUsingShield", &AudioManagerScript::reboundOnUsingShield},
    {"collectMagnetPowerUp", &AudioManagerScript::collectMagnetPowerUp},
    {"magnetAttractingDiamond", &AudioManagerScript::magnetAttractingDiamond},
    {"diamondCollect", &AudioManagerScript::diamondCollect},
    {"inkCollectPowerUp", &AudioManagerScript::inkCollectPowerUp},
    {"starCollectPowerUp", &AudioManagerScript::starCollectPowerUp},
    {"starPowerUpActive", &AudioManagerScript::starPowerUpActive},
    {"drawingLine", &AudioManagerScript::drawingLine},
    {"lineCollapsing", &AudioManagerScript::lineCollapsing},
    {"heroJump", &AudioManagerScript::heroJump},
    {"menuOpen", &AudioManagerScript::menuOpen},
    {"menuClose", &AudioManagerScript::menuClose},
    {"menuBack", &AudioManagerScript::menuBack},
    {"menuSelect", &AudioManagerScript::menuSelect},
    {"toggleMusicOn", &AudioManagerScript::toggleMusicOn},
    {"toggleMusicOff", &AudioManagerScript::toggleMusicOff},
    {"heroDie", &AudioManagerScript::heroDie},
}};

}  // namespace

engine::Template MakeAudioManagerTemplate() {
  auto library = std::make_shared<ClipLibrary>();
  // Made while the boot scene and the splash come up; the audio manager takes the effects when
  // built and the music when each piece is ready.
  library->StartMakingAll();
  return engine::Template("AudioManager", [library](engine::GameObject& root) {
    auto* script = root.AddComponent<AudioManagerScript>();
    engine::AudioSystem* output = root.GetRuntime().GetService<engine::AudioSystem>();
    for (const Slot& slot : kSlots) {
      engine::AudioSourceDef def;
      if (const ClipInfo* info = ClipLibrary::Find(slot.name)) {
        if (info->music) {
          // The themes take longest to make; each source takes its own once it is ready and
          // is heard from then, so no frame waits for music.
          def.pendingClip = library->Pending(slot.name);
        } else {
          def.clip = library->Get(slot.name);
          // In the device's format now, so that no first diamond or jump waits for a conversion.
          if (output && def.clip) output->Preload(def.clip);
        }
        def.volume = info->volume;
        def.loop = info->loops;
      } else {
        engine::Log::Warning(std::string("No clip for the sound source ") + slot.name);
      }
      engine::GameObject* child = root.GetRuntime().CreateObject(slot.name, &root);
      script->*slot.field = child->AddComponent<engine::AudioSource>(std::move(def));
    }
  });
}

}  // namespace game
