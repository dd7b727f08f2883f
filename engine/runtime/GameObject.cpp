// GameObject: hierarchy and activation changes are carried out by the runtime, which owns the objects.
#include "engine/runtime/GameObject.h"

#include "engine/runtime/Runtime.h"

namespace engine {

// Passes activation, parenting and component changes on to the Runtime, which it holds by
// reference and which must therefore outlive the object. Name searches are answered here, by
// recursing through the live children in order.
GameObject::GameObject(Runtime& runtime, std::string name)
    : Object(std::move(name)), runtime_(runtime), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { runtime_.SetObjectActive(*this, active); }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  runtime_.ReparentObject(*this, parent, worldPositionStays);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  runtime_.AttachComponent(*this, std::move(component));
}

GameObject* GameObject::FindChild(const std::string& path) const {
  const std::size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (GameObject* child : children_) {
    if (!child->IsAlive() || child->Name() != head) continue;
    if (slash == std::string::npos) return child;
    // For "a/b", a child named "a" is searched for "b"; if it has none, the loop goes on to the
    // next sibling named "a".
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindInDescendants(const std::string& name) const {
  for (GameObject* child : children_) {
    if (!child->IsAlive()) continue;
    if (child->Name() == name) return child;
    // A child's whole subtree comes before its next sibling, so a deep match under the first child
    // wins over a direct second child.
    if (GameObject* found = child->FindInDescendants(name)) return found;
  }
  return nullptr;
}

}  // namespace engine
