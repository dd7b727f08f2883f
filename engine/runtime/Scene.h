// Scene: a loaded set of root objects, built by name from a registered builder.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& Name() const { return name_; }
  /// Unique per load: loading the same name again gives a new handle.
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_ && !unloading_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_; }

 private:
  friend class Runtime;
  friend class SceneManager;
  friend class GameObject;

  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<GameObject*> roots_;
};

/// Completion of an asynchronous scene operation.
class AsyncOperation {
 public:
  AsyncOperation() : done_(std::make_shared<bool>(true)) {}
  bool IsDone() const { return *done_; }

 private:
  friend class SceneManager;
  explicit AsyncOperation(std::shared_ptr<bool> done) : done_(std::move(done)) {}
  std::shared_ptr<bool> done_;
};

}  // namespace engine
