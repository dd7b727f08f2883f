// Tests of the component lifecycle order, activation and template building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Records every callback it receives, prefixed with its name.
class Spy : public Component {
 public:
  explicit Spy(std::vector<std::string>* log, std::string name = "spy") : log_(log), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Entries look like "spy.Awake", so several spies can share one log and their relative order
  // stays visible.
  void Note(const char* what) { log_->push_back(name_ + "." + what); }
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(Lifecycle, StartComesBeforeTheFirstPhysicsStepOrFrame) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  Runtime runtime;
  runtime.CreateObject("a")->AddComponent<Spy>(&log);
  // The object is active, so Awake and OnEnable run inside AddComponent, while Start waits for the
  // next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"spy.Awake", "spy.OnEnable"}));

  // 0.02 s of frame time: exactly one physics step before the frame callbacks.
  runtime.Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"spy.Awake", "spy.OnEnable", "spy.Start", "spy.FixedUpdate",
                                           "spy.Update", "spy.LateUpdate"}));

  // A short frame has no physics step; Start is still first.
  log.clear();
  runtime.CreateObject("b")->AddComponent<Spy>(&log, "b");
  runtime.Frame(0.001);
  // Each frame phase runs over all components before the next phase begins: both Update calls come
  // before the first LateUpdate. The older spy gets no second Start.
  EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "spy.Update", "b.Update",
                                           "spy.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndStartRunsOnce) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  Runtime runtime;
  GameObject* parent = runtime.CreateObject("parent");
  GameObject* child = runtime.CreateObject("child", parent);
  child->AddComponent<Spy>(&log);
  runtime.Frame(0.01);
  // Drops the Awake, OnEnable, Start and first frame entries, so a second Start or Awake after
  // reactivation would show up in the final comparison.
  log.clear();

  parent->SetActive(false);
  // The child's own flag stays set; only the state derived from its ancestors changes. That is why
  // reactivating the parent is enough to bring the child back.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  // This frame must add nothing to the log, because a disabled component gets no frame callbacks.
  runtime.Frame(0.01);
  parent->SetActive(true);
  runtime.Frame(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"spy.OnDisable", "spy.OnEnable", "spy.Update", "spy.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedInactiveAwakesWhenFirstActivated) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  Runtime runtime;
  GameObject* object = runtime.CreateObject("a");
  // Has to come before AddComponent, since a component added to an active object awakes at once.
  object->SetActive(false);
  object->AddComponent<Spy>(&log);
  EXPECT_TRUE(log.empty());
  object->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"spy.Awake", "spy.OnEnable"}));
}

// Looks up a child built after it in the same template.
class FindsChildInAwake : public Component {
 public:
  // The path is looked up below the component's own object, so it resolves only when both the
  // holder and its icon already exist.
  void Awake() override { found = GetGameObject().FindChild("holder/icon") != nullptr; }
  bool found = false;
};

TEST(Lifecycle, TemplateComponentsAwakeAfterTheWholeTreeIsBuilt) {
  Runtime runtime;
  FindsChildInAwake* finder = nullptr;
  const Template tpl("PowerUp", [&](GameObject& root) {
    // Added before the children on purpose: if Awake ran inside AddComponent here, the lookup
    // would find nothing.
    finder = root.AddComponent<FindsChildInAwake>();
    GameObject* holder = root.GetRuntime().CreateObject("holder", &root);
    root.GetRuntime().CreateObject("icon", holder);
  });
  GameObject* parent = runtime.CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  // The position passed in is a world position, even with a parent. The parent stands at x = 10,
  // so world x = 1 becomes local x = 1 - 10 = -9.
  GameObject* made = runtime.Instantiate(tpl, {1, 2, 0}, Quat::Identity(), parent);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(finder->found);
  EXPECT_EQ(made->Name(), "PowerUp");
  EXPECT_EQ(made->GetTransform().Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(made->GetTransform().LocalPosition(), (Vec3{-9, 2, 0}));
  // A template without a builder gives null rather than an empty object.
  EXPECT_EQ(runtime.Instantiate(Template{}, {}, {}), nullptr);
}

TEST(Lifecycle, SetParentKeepsTheWorldPoseOrTheLocalPose) {
  Runtime runtime;
  GameObject* a = runtime.CreateObject("a");
  a->GetTransform().SetPosition({5, 0, 0});
  a->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* b = runtime.CreateObject("b");
  b->GetTransform().SetPosition({1, 1, 0});

  // Keeping the world pose means solving for the local one: a is at x = 5 with scale 2, so world x
  // = 1 becomes (1 - 5) / 2 = -2.
  b->SetParent(a, true);
  EXPECT_NEAR(b->GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(b->GetTransform().LocalPosition().x, -2.0f, 1e-5f);

  GameObject* c = runtime.CreateObject("c");
  c->GetTransform().SetPosition({1, 0, 0});
  // Keeping the local pose moves the object in the world instead: local x = 1 under a gives 5 + 2
  // * 1 = 7.
  c->SetParent(a, false);
  EXPECT_NEAR(c->GetTransform().Position().x, 7.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
