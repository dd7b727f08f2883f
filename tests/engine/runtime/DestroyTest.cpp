// Tests of deferred destruction: handles absent at once, memory and OnDestroy at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

class Counter : public Component {
 public:
  explicit Counter(std::vector<std::string>* log) : log_(log) {}
  void Update() override { log_->push_back(GetGameObject().Name() + ".Update"); }
  void OnDestroy() override { log_->push_back(GetGameObject().Name() + ".OnDestroy"); }

 private:
  std::vector<std::string>* log_;
};

// Destroys a target during its own Update.
class Killer : public Component {
 public:
  Ref<GameObject> target;
  void Update() override {
    Destroy(target.Get());
    sawTargetAbsent = !target;
  }
  bool sawTargetAbsent = false;
};

TEST(Destroy, HandlesReadAbsentAtOnceAndCallbacksStop) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  Runtime runtime;
  GameObject* killerObject = runtime.CreateObject("killer");
  Killer* killer = killerObject->AddComponent<Killer>();
  GameObject* victim = runtime.CreateObject("victim");
  GameObject* child = runtime.CreateObject("child", victim);
  victim->AddComponent<Counter>(&log);
  Counter* childCounter = child->AddComponent<Counter>(&log);
  killer->target = victim;
  Ref<Counter> childRef(childCounter);

  runtime.Frame(0.01);
  EXPECT_TRUE(killer->sawTargetAbsent);
  EXPECT_FALSE(childRef);  // the subtree goes with its root
  // Created after the killer, the victims never got their Update in that frame.
  EXPECT_EQ(log, (std::vector<std::string>{"victim.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(runtime.ObjectCount(), 1u);
  EXPECT_EQ(runtime.FindObject("victim"), nullptr);
}

TEST(Destroy, DestroyedComponentLeavesItsObject) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  Runtime runtime;
  GameObject* object = runtime.CreateObject("o");
  Counter* counter = object->AddComponent<Counter>(&log);
  runtime.Destroy(counter);
  EXPECT_EQ(object->GetComponent<Counter>(), nullptr);
  runtime.Frame(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"o.OnDestroy"}));
  EXPECT_TRUE(object->Components().empty());
}

// Destroys its own object from OnDestroy's neighbour and spawns during OnDestroy.
class SpawnsOnDestroy : public Component {
 public:
  void OnDestroy() override { GetRuntime().CreateObject("debris"); }
};

TEST(Destroy, OnDestroyMayCreateAndDestroyMore) {
  Runtime runtime;
  GameObject* a = runtime.CreateObject("a");
  a->AddComponent<SpawnsOnDestroy>();
  runtime.Destroy(a);
  runtime.Destroy(a);  // twice is harmless
  runtime.Frame(0.01);
  EXPECT_EQ(runtime.ObjectCount(), 1u);
  EXPECT_NE(runtime.FindObject("debris"), nullptr);
}


// A handle to an interface follows the object behind it: absent once that object is destroyed,
// and absent from the start for something that is no object at all.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual int Greet() const = 0;
};
class GreeterComponent : public Component, public Greeter {
 public:
  int Greet() const override { return 7; }
};
struct PlainGreeter : Greeter {
  int Greet() const override { return 1; }
};

TEST(Destroy, InterfaceHandlesFollowTheObjectBehindThem) {
  Runtime runtime;
  GameObject* object = runtime.CreateObject("greeter");
  Greeter* greeter = object->AddComponent<GreeterComponent>();
  Ref<Greeter> ref(greeter);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Greet(), 7);
  runtime.Destroy(object);
  EXPECT_FALSE(ref);

  PlainGreeter plain;
  EXPECT_FALSE(Ref<Greeter>(&plain));
}

}  // namespace
}  // namespace engine
