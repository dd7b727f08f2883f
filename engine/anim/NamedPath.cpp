// NamedPath: lookup through the runtime's scenes, samples taken to world space.
#include "engine/anim/NamedPath.h"

#include "engine/runtime/Runtime.h"

namespace engine {

// Places a local-space curve under its object's transform and lets callers reach it by name. Find
// searches the runtime's objects anew on each call and caches nothing, so renamed paths are found
// under their current name; PointOnPath repeats that search for every sample.
NamedPath::NamedPath(std::string pathName, std::vector<Vec3> localPoints)
    : pathName_(std::move(pathName)), path_(std::move(localPoints)) {}

Vec3 NamedPath::PointAt(float fraction) const {
  return GetTransform().TransformPoint(path_.PointAt(fraction));
}

NamedPath* NamedPath::Find(std::string_view name) {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  for (NamedPath* path : runtime->FindObjectsOfType<NamedPath>()) {
    if (path->PathName() == name) return path;
  }
  return nullptr;
}

std::optional<Vec3> NamedPath::PointOnPath(std::string_view name, float fraction) {
  const NamedPath* path = Find(name);
  if (!path) return std::nullopt;
  return path->PointAt(fraction);
}

}  // namespace engine
