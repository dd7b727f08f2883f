// SceneManager: registered scenes loaded singly or additively, unloaded asynchronously, made active.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Scene.h"

namespace engine {

class GameObject;
class Runtime;

class SceneManager {
 public:
  using Builder = std::function<void(Scene& scene)>;
  enum class LoadMode { SINGLE, ADDITIVE };

  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}
  ~SceneManager();

  /// Registers (or replaces) the builder of a scene name.
  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

  /// Loads at the end of this frame. SINGLE first destroys every loaded scene's objects except
  /// those kept by DontDestroyOnLoad, and makes the new scene active; ADDITIVE keeps the others
  /// and the active scene. An unknown name logs a warning and does nothing.
  void LoadScene(const std::string& name, LoadMode mode = LoadMode::SINGLE);
  /// Destroys the scene's objects at the end of this frame; the operation is done from then.
  AsyncOperation UnloadSceneAsync(const std::string& name);

  bool IsLoaded(const std::string& name) const;
  /// The loaded scene of that name (the latest when loaded twice), or nullptr.
  Scene* GetScene(const std::string& name) const;
  /// Where objects made without a parent go.
  Scene* ActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  bool SetActiveScene(const std::string& name) { return SetActiveScene(GetScene(name)); }
  /// Loaded scenes in load order, the survivors' scene first when it exists.
  std::vector<Scene*> LoadedScenes() const;

  /// Moves the object's root into the scene that survives single loads.
  void DontDestroyOnLoad(GameObject* object);

 private:
  friend class Runtime;

  struct Request {
    enum class Kind { LOAD, UNLOAD } kind;
    std::string name;
    LoadMode mode = LoadMode::SINGLE;
    std::shared_ptr<bool> done;
  };

  Scene* CreateScene(const std::string& name);
  Scene* DefaultScene();
  void RemoveScene(Scene* scene);
  void DestroyScene(Scene* scene);
  /// Runs the queued loads and unloads; called by the runtime at the end of a frame.
  void ProcessRequests();
  /// Destroys every scene's objects (runtime shutdown).
  void DestroyAll();

  Runtime& runtime_;
  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Request> requests_;
  Scene* active_ = nullptr;
  Scene* survivors_ = nullptr;
  Scene* building_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace engine
