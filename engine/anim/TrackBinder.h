// TrackBinder: writes a clip's sampled track values onto the objects its tracks name.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/runtime/Quat.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"

namespace engine {

class GameObject;

/// Resolves track targets relative to a root object (by child path) and keeps, per animated
/// object and property, the rest pose that offsets apply to. The rest pose is read from the
/// object before the first write and read again whenever something other than this binder has
/// changed the value since its last write: a script that moves or rescales the object moves the
/// base the animation plays around. Bindings persist across clips, so switching state does not
/// mistake the previous clip's pose for a rest pose.
///
/// A track whose target cannot be found is skipped with one warning per binding; one whose target
/// was found before and has since been destroyed (a diamond's body taken away while its root plays
/// the burst) is skipped silently, as is a colour or alpha track whose target has no Tintable
/// component (the object simply has nothing to tint). Deactivating the root through an ACTIVE track stops
/// whatever plays on it.
class TrackBinder {
 public:
  /// Forgets every binding and rest pose.
  void SetRoot(GameObject* root);
  GameObject* Root() const { return root_.Get(); }

  /// Samples every track of `clip` at `localTime` (seconds within the clip) and writes it.
  void Apply(const AnimationClip& clip, float localTime);

 private:
  struct Binding {
    std::string path;
    AnimatedProperty property;
    Ref<GameObject> object;
    bool warned = false;      // also set once a target was found: losing it later is not news
    bool hasWritten = false;  // false: the next write reads the rest pose first
    Vec3 restVector;          // POSITION and SCALE: the pose the offset or factor applies to
    Vec3 writtenVector;       // what the last write left on the object
    Vec3 lastVector;          // the offset or factor of the last write
    Quat restRotation;
    Quat writtenRotation;
    Quat lastRotation;
  };

  // Indices, not references: activating an object may run code that applies another clip
  // through this binder and grows the list.
  std::size_t Find(const std::string& path, AnimatedProperty property);
  GameObject* Resolve(Binding& binding, const AnimationClip& clip);

  Ref<GameObject> root_;
  std::vector<Binding> bindings_;
};

}  // namespace engine
