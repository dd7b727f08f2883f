// TrackBinder: target lookup by child path, and offsets applied around a tracked rest pose.
#include "engine/anim/TrackBinder.h"

#include "engine/anim/Tintable.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Samples a clip's tracks and writes the values onto a root object and its children. Apply gets
// the binding for a path and property from Find and the object behind it from Resolve, then writes
// position, scale and rotation relative to the rest pose kept in that binding; tint and active
// state have no rest pose. SetRoot has to come first, because Apply does nothing without a root.
// When a rest scale is recovered, the last factor is divided out per axis, with a fallback where
// that factor is 0.
Vec3 DivideScale(Vec3 value, Vec3 factor, Vec3 fallback) {
  auto div = [](float v, float f, float keep) { return f != 0.0f ? v / f : keep; };
  return {div(value.x, factor.x, fallback.x), div(value.y, factor.y, fallback.y),
          div(value.z, factor.z, fallback.z)};
}

}  // namespace

void TrackBinder::SetRoot(GameObject* root) {
  root_ = Ref<GameObject>(root);
  bindings_.clear();
}

// The clip is not part of the key, so two clips that animate the same property of the same path
// share one rest pose. Adding a binding can move the others in memory, so references taken earlier
// must not be used after this call.
std::size_t TrackBinder::Find(const std::string& path, AnimatedProperty property) {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].property == property && bindings_[i].path == path) return i;
  }
  Binding b;
  b.path = path;
  b.property = property;
  bindings_.push_back(std::move(b));
  return bindings_.size() - 1;
}

GameObject* TrackBinder::Resolve(Binding& binding, const AnimationClip& clip) {
  if (GameObject* object = binding.object.Get()) return object;
  GameObject* root = root_.Get();
  if (!root) return nullptr;
  GameObject* found = binding.path.empty() ? root : root->FindChild(binding.path);
  if (!found) {
    if (!binding.warned) {
      binding.warned = true;
      Log::Warning("Animation clip \"" + clip.Name() + "\" found no child \"" + binding.path + "\" under \"" +
                   root->Name() + "\"");
    }
    return nullptr;
  }
  binding.object = Ref<GameObject>(found);
  binding.warned = true;
  // The object may be a new one under the same path, so its own pose has to be read as the rest
  // pose before the first write.
  binding.hasWritten = false;
  return found;
}

void TrackBinder::Apply(const AnimationClip& clip, float localTime) {
  if (!root_) return;
  for (const AnimationTrack& track : clip.Tracks()) {
    // Skipped before the lookup, so a track without keys creates no binding and logs no warning.
    if (track.Keys().empty()) continue;
    const std::size_t index = Find(track.Target(), track.Property());
    Binding& b = bindings_[index];
    GameObject* object = Resolve(b, clip);
    if (!object) continue;
    const std::array<float, 4> v = track.Sample(localTime);
    Transform& transform = object->GetTransform();

    // When something else changed the value since the last write, the change is carried into
    // the rest pose: the offset last written is taken out of what is there now.
    switch (track.Property()) {
      // Example on one axis: rest 1 and offset 2 leave 3 on the object. If a script then moves it
      // to 5, the rest becomes 5 - 2 = 3, and a new offset of 2.5 writes 5.5.
      case AnimatedProperty::POSITION: {
        const Vec3 offset{v[0], v[1], v[2]};
        const Vec3 now = transform.LocalPosition();
        if (!b.hasWritten)
          b.restVector = now;
        else if (now != b.writtenVector)
          b.restVector = now - b.lastVector;
        transform.SetLocalPosition(b.restVector + offset);
        // Read back instead of reusing the sum, so the next comparison is with the value the
        // transform really reports.
        b.writtenVector = transform.LocalPosition();
        b.lastVector = offset;
        break;
      }
      // Works like position, with a factor in place of an offset: rest 2 and factor 0.5 leave 1,
      // and if a script then sets 3, the rest becomes 3 / 0.5 = 6.
      case AnimatedProperty::SCALE: {
        const Vec3 factor{v[0], v[1], v[2]};
        const Vec3 now = transform.LocalScale();
        if (!b.hasWritten)
          b.restVector = now;
        else if (now != b.writtenVector)
          b.restVector = DivideScale(now, b.lastVector, now);
        transform.SetLocalScale(Vec3::Scale(b.restVector, factor));
        b.writtenVector = transform.LocalScale();
        b.lastVector = factor;
        break;
      }
      // The write is rest * offset, so the rest is recovered by multiplying with the inverse on
      // the right; the other order would give a different rotation. Normalizing keeps rounding
      // errors from building up in the rest pose.
      case AnimatedProperty::ROTATION: {
        const Quat offset = Quat::Euler(v[0], v[1], v[2]);
        const Quat now = transform.LocalRotation();
        if (!b.hasWritten)
          b.restRotation = now;
        else if (now != b.writtenRotation)
          b.restRotation = (now * b.lastRotation.Inverse()).Normalized();
        transform.SetLocalRotation(b.restRotation * offset);
        b.writtenRotation = transform.LocalRotation();
        b.lastRotation = offset;
        break;
      }
      case AnimatedProperty::COLOR: {
        if (Tintable* tint = object->GetComponent<Tintable>()) tint->SetTint(Color(v[0], v[1], v[2], v[3]));
        break;
      }
      // Keeps the colour that is there now, so an alpha track can run beside a colour fade or a
      // script that tints the object.
      case AnimatedProperty::ALPHA: {
        if (Tintable* tint = object->GetComponent<Tintable>()) tint->SetTint(tint->GetTint().WithAlpha(v[0]));
        break;
      }
      case AnimatedProperty::ACTIVE:
        // Set before SetActive, and the continue skips the shared assignment below, because a
        // callback may grow the binding list and leave b dangling.
        b.hasWritten = true;
        object->SetActive(v[0] >= 0.5f);  // last: may run callbacks that touch this binder
        continue;
    }
    b.hasWritten = true;
  }
}

}  // namespace engine
