// Object: the base of scene objects and components, carrying the liveness that handles read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Shared between an object and every handle to it; turns false on the destroy call, long
/// before the memory goes, and stays readable after.
struct Lifetime {
  bool alive = true;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// False from the moment Destroy is called on it (or on an ancestor).
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Lifetime>& Life() const { return life_; }
  /// Unique for the process, never reused.
  std::uint64_t Id() const { return id_; }

 protected:
  explicit Object(std::string name);

 private:
  friend class Runtime;
  void MarkDead() { life_->alive = false; }

  std::string name_;
  std::shared_ptr<Lifetime> life_;
  std::uint64_t id_;
};

}  // namespace engine
