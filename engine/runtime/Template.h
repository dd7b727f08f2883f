// Template: a named builder that makes an object tree; Runtime::Instantiate makes live copies.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

/// The game's templates (hero, diamond, line, screens...) are code: the builder receives a
/// fresh root object and adds components and children to it. An empty template builds nothing,
/// which the game reads as "not configured".
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  bool IsEmpty() const { return !builder_; }
  explicit operator bool() const { return !IsEmpty(); }
  const std::string& Name() const { return name_; }
  void Build(GameObject& root) const { if (builder_) builder_(root); }

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace engine
