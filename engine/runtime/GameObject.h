// GameObject: a named, tagged node of a scene with a transform, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Transform.h"

namespace engine {

class Runtime;
class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  Runtime& GetRuntime() const { return runtime_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active: only then do its components run.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Enables or disables the components of the whole subtree (OnEnable/OnDisable), and ends the
  /// routines of components whose object stops being active. Returns early when unchanged.
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  /// Moves under `parent` (nullptr: to the root of the parent's scene, or of its own).
  /// With `worldPositionStays` the world pose is kept, otherwise the local pose.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  /// Direct child by name, or a path "a/b/c" of names; nullptr when absent.
  GameObject* FindChild(const std::string& path) const;
  /// Depth-first search of the subtree (self excluded) for a name.
  GameObject* FindInDescendants(const std::string& name) const;

  /// Adds a component. On a live, active object it is awoken and enabled at once; while a
  /// template or scene is being built, after the whole tree is built.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  /// First live component of type T (or derived), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (T* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (T* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    }
    return out;
  }
  /// Self first, then descendants depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Nearest self-or-ancestor component of type T.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class SceneManager;

  GameObject(Runtime& runtime, std::string name);
  void Attach(std::unique_ptr<Component> component);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_) {
      if (T* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    }
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  Runtime& runtime_;
  Transform transform_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
