// NamedPath: a Catmull-Rom path placed in a scene under a name, for scripted fingers and heroes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/CatmullRomPath.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// The points are in the object's local space, so the path moves, turns and scales with its
/// object; samples come out in world space. Lengths and the even pace are measured in local
/// space (exact for uniform scale).
///
/// A path is found by its name among the live components on active objects of the loaded
/// scenes, the first in discovery order; the tutorial and the cut scene look theirs up this way.
class NamedPath : public Component {
 public:
  NamedPath(std::string pathName, std::vector<Vec3> localPoints);

  const std::string& PathName() const { return pathName_; }
  void SetPathName(std::string name) { pathName_ = std::move(name); }
  void SetPoints(std::vector<Vec3> localPoints) { path_ = CatmullRomPath(std::move(localPoints)); }
  const CatmullRomPath& Path() const { return path_; }

  /// The world point `fraction` of the length along (0 start, 1 end, clamped).
  Vec3 PointAt(float fraction) const;

  /// The path of that name, or nullptr (also when no runtime exists).
  static NamedPath* Find(std::string_view name);
  /// The world point `fraction` along the path of that name; nullopt when there is none.
  static std::optional<Vec3> PointOnPath(std::string_view name, float fraction);

 private:
  std::string pathName_;
  CatmullRomPath path_;
};

}  // namespace engine
