// SceneManager: requests are queued and carried out in order at the end of the frame.
#include "engine/runtime/SceneManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Queues loads and unloads by scene name and carries them out in ProcessRequests, which destroys
// old scenes through the runtime and runs the registered builder for new ones. scenes_ owns the
// Scene objects; active_, survivors_ and building_ are bare pointers to them, so RemoveScene
// clears the first two before it frees a scene. DefaultScene picks the scene being built first,
// then the active one, and makes one when there is neither.
SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  if (!IsRegistered(name)) {
    Log::Warning("Scene '" + name + "' is not registered and cannot be loaded");
    return;
  }
  requests_.push_back({Request::Kind::LOAD, name, mode, std::make_shared<bool>(false)});
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  auto done = std::make_shared<bool>(false);
  if (!GetScene(name)) {
    *done = true;
    return AsyncOperation(done);
  }
  requests_.push_back({Request::Kind::UNLOAD, name, LoadMode::SINGLE, done});
  // Once marked, the scene drops out of lookups by name at once, though it stays in scenes_ until
  // the request runs. A second call then finds an earlier load of that name, or returns an
  // operation that is already done.
  if (Scene* scene = GetScene(name)) scene->unloading_ = true;
  return AsyncOperation(done);
}

bool SceneManager::IsLoaded(const std::string& name) const { return GetScene(name) != nullptr; }

Scene* SceneManager::GetScene(const std::string& name) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    if ((*it)->name_ == name && (*it)->IsLoaded()) return it->get();
  }
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->IsLoaded() || scene == survivors_) return false;
  active_ = scene;
  return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size());
  for (const auto& scene : scenes_) {
    if (scene->loaded_) out.push_back(scene.get());
  }
  return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  GameObject* root = object;
  while (root->Parent()) root = root->Parent();
  if (!survivors_) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = "DontDestroyOnLoad";
    scene->handle_ = nextHandle_++;
    scene->loaded_ = true;
    survivors_ = scene.get();
    // The front slot keeps the survivors first in LoadedScenes whatever their handle: made after
    // one other scene, this one has handle 2 and still comes first.
    scenes_.insert(scenes_.begin(), std::move(scene));
  }
  if (root->scene_ == survivors_) return;
  if (Scene* from = root->scene_) std::erase(from->roots_, root);
  survivors_->roots_.push_back(root);
  runtime_.SetSceneRecursive(*root, survivors_);
}

Scene* SceneManager::CreateScene(const std::string& name) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->handle_ = nextHandle_++;
  scene->loaded_ = true;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  return raw;
}

Scene* SceneManager::DefaultScene() {
  if (building_) return building_;
  if (!active_) active_ = CreateScene("Default");
  return active_;
}

void SceneManager::DestroyScene(Scene* scene) {
  const std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* root : roots) runtime_.Destroy(root);
  runtime_.FlushDestroyed();
  RemoveScene(scene);
}

void SceneManager::RemoveScene(Scene* scene) {
  // Objects created under a scene while it was going away (by OnDestroy, say) go with it.
  while (!scene->roots_.empty()) {
    const std::vector<GameObject*> roots = scene->roots_;
    for (GameObject* root : roots) runtime_.Destroy(root);
    runtime_.FlushDestroyed();
  }
  scene->loaded_ = false;
  if (active_ == scene) active_ = nullptr;
  if (survivors_ == scene) survivors_ = nullptr;
  std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
  // The newest remaining scene takes over, but not the survivors' one; with none left active_
  // stays null until DefaultScene or a load sets it.
  if (!active_) {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
      if (it->get() != survivors_ && (*it)->loaded_) {
        active_ = it->get();
        break;
      }
    }
  }
}

void SceneManager::ProcessRequests() {
  while (!requests_.empty()) {
    // Taking the whole queue first lets builders and destroy callbacks queue more requests without
    // disturbing the loop below; those run in the next pass of the outer loop, within the same
    // call.
    std::vector<Request> batch = std::move(requests_);
    requests_.clear();
    for (Request& request : batch) {
      if (request.kind == Request::Kind::UNLOAD) {
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
          if ((*it)->name_ == request.name && (*it)->loaded_) {
            DestroyScene(it->get());
            break;
          }
        }
        *request.done = true;
        continue;
      }
      if (request.mode == LoadMode::SINGLE) {
        // DestroyScene erases from scenes_, so the scenes to go are listed before the first is
        // destroyed.
        std::vector<Scene*> old;
        for (const auto& s : scenes_) {
          if (s.get() != survivors_) old.push_back(s.get());
        }
        for (Scene* s : old) DestroyScene(s);
      }
      Scene* scene = CreateScene(request.name);
      if (request.mode == LoadMode::SINGLE || !active_) active_ = scene;
      Scene* previousBuilding = building_;
      building_ = scene;
      runtime_.BeginBuild();
      builders_[request.name](*scene);
      // Put back before EndBuild, so that DefaultScene no longer answers with this scene during
      // EndBuild; after an additive load the active scene may be another one.
      building_ = previousBuilding;
      runtime_.EndBuild();
      *request.done = true;
    }
  }
}

// Works from the back, so the survivors' scene at the front is destroyed last.
void SceneManager::DestroyAll() {
  requests_.clear();
  while (!scenes_.empty()) DestroyScene(scenes_.back().get());
  survivors_ = nullptr;
  active_ = nullptr;
}

}  // namespace engine
