// Tests of the singleton lookup (caching, duplicates, creation on demand, persistence, quitting)
// and of the find-only lookup through a manager's interface.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyInterfaceLookup.h"
#include "game/core/MySingleton.h"

namespace game {
namespace {

// Counts its OnAwake calls, so a test can tell that an instance was set up exactly once.
class TestManagerScript : public MySingleton<TestManagerScript> {
 public:
  int awakened = 0;

 protected:
  void OnAwake() override { ++awakened; }
};

// Asks for itself while being created, as a manager wiring itself up in OnAwake would.
class SelfLookupManagerScript : public MySingleton<SelfLookupManagerScript> {
 public:
  SelfLookupManagerScript* seenInAwake = nullptr;

 protected:
  // Runs while the outer Instance() call is still creating this component, so the inner lookup has
  // to find the half-made instance.
  void OnAwake() override { seenInAwake = Instance(); }
};

constexpr const char* kQuittingWarning =
    "[name<TestManagerScript>] Instance will not be returned because the application is quitting.";

// The lookup's state, such as the quitting flag, lives outside any runtime and would leak from one
// test into the next, so it is reset on both sides of each test.
class Singletons : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
  }
  void TearDown() override {
    // The runtime goes first because lookups made during its teardown already answer as if
    // quitting. The reset after it then clears whatever state that left behind.
    runtime.reset();
    MySingletonParent::ResetForTests();
  }

  TestManagerScript* AddManager(const char* objectName) {
    return runtime->CreateObject(objectName)->AddComponent<TestManagerScript>();
  }

  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(Singletons, FindsTheSceneInstanceOnceAndCachesItSilently) {
  engine::ScopedLogCapture log;
  TestManagerScript* manager = AddManager("Managers");
  EXPECT_EQ(TestManagerScript::Instance(), manager);
  EXPECT_EQ(TestManagerScript::Instance(), manager);
  EXPECT_EQ(manager->awakened, 1);
  EXPECT_EQ(log.Warnings(), 0);
  // Still one object: the lookup found the existing manager and did not create its own.
  EXPECT_EQ(runtime->ObjectCount(), 1u);
}

TEST_F(Singletons, DuplicatesWarnOnceLoseTheirComponentAndTheFirstServes) {
  engine::ScopedLogCapture log;
  TestManagerScript* first = AddManager("First");
  TestManagerScript* second = AddManager("Second");
  // Taken before the lookup, which destroys the second component and leaves the raw pointer
  // dangling. The Ref can still be tested afterwards, since it reads as empty once its target is
  // gone.
  engine::GameObject* secondObject = &second->GetGameObject();
  const engine::Ref<TestManagerScript> secondRef(second);

  EXPECT_EQ(TestManagerScript::Instance(), first);
  EXPECT_EQ(log.Count("[name<TestManagerScript>] There should never be more than one name of type "
                      "TestManagerScript in the scene, but 2 were found. The first instance found "
                      "will be used, and all others will be destroyed."),
            1);
  // The duplicate is gone as soon as the lookup returns, without waiting for a frame.
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(secondObject->IsAlive());  // the component goes, not its object

  // A frame gives any postponed destruction the chance to run, showing that the object itself
  // really stays.
  runtime->Frame(1.0 / 60.0);
  EXPECT_TRUE(secondObject->IsAlive());
  EXPECT_EQ(secondObject->GetComponent<TestManagerScript>(), nullptr);
  EXPECT_EQ(TestManagerScript::Instance(), first);
  // The later lookup added no warning, as there was no duplicate left to report.
  EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(Singletons, MissingInstanceIsCreatedOnDemandAndSurvivesSceneLoads) {
  runtime->Scenes().Register("Play", [](engine::Scene&) {});
  TestManagerScript* created = TestManagerScript::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetGameObject().Name(), "(name)TestManagerScript");
  EXPECT_EQ(created->GetGameObject().Components().size(), 1u);
  EXPECT_EQ(created->awakened, 1);

  // A persistent instance must outlive the scene change. The frame after the load request lets the
  // switch take place before the checks.
  runtime->Scenes().LoadScene("Play");
  runtime->Frame(1.0 / 60.0);
  EXPECT_EQ(TestManagerScript::Instance(), created);
  EXPECT_EQ(runtime->ObjectCount(), 1u);
}

TEST_F(Singletons, ANonPersistentInstanceGoesWithItsScene) {
  runtime->Scenes().Register("Menu", [](engine::Scene&) {
    // SetPersistent(false) ties the instance to the scene that built it, the opposite of the one
    // created on demand in the test above.
    engine::Runtime::Current().CreateObject("Title")->AddComponent<TestManagerScript>()->SetPersistent(false);
  });
  runtime->Scenes().Register("Play", [](engine::Scene&) {});
  runtime->Scenes().LoadScene("Menu");
  runtime->Frame(1.0 / 60.0);
  // Held through a Ref, because the object is destroyed with its scene and a plain pointer could
  // not be checked after that.
  const engine::Ref<TestManagerScript> fromMenu(TestManagerScript::Instance());
  ASSERT_TRUE(fromMenu);
  EXPECT_EQ(fromMenu->GetGameObject().Name(), "Title");

  runtime->Scenes().LoadScene("Play");
  runtime->Frame(1.0 / 60.0);
  EXPECT_FALSE(fromMenu);
  // The stale cache reads as absent, so the next lookup searches again (and creates one).
  TestManagerScript* again = TestManagerScript::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetGameObject().Name(), "(name)TestManagerScript");
}

TEST_F(Singletons, ALookupFromTheCreationStepGetsTheInstanceBeingCreated) {
  SelfLookupManagerScript* created = SelfLookupManagerScript::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->seenInAwake, created);
  // One object shows that the inner lookup did not start a second creation, which would in turn
  // have looked itself up again.
  EXPECT_EQ(runtime->ObjectCount(), 1u);
}

TEST_F(Singletons, AfterQuitEveryLookupAnswersNoneAndWarns) {
  TestManagerScript* manager = AddManager("Managers");
  ASSERT_EQ(TestManagerScript::Instance(), manager);
  // The manager is alive and already cached, yet quitting takes precedence over the cache. The log
  // capture starts after this call, so it counts just the two lookups below.
  runtime->NotifyQuit();
  EXPECT_TRUE(MySingletonParent::Quitting());

  engine::ScopedLogCapture log;
  EXPECT_EQ(TestManagerScript::Instance(), nullptr);
  EXPECT_EQ(TestManagerScript::Instance(), nullptr);
  EXPECT_EQ(log.Count(kQuittingWarning), 2);
}

TEST_F(Singletons, ALookupDuringRuntimeTeardownCreatesNothing) {
  // Makes a lookup from inside the runtime's destructor. The result goes out through a pointer to
  // the test's own variable, since the component does not survive to be asked.
  struct AsksOnDestroy : engine::Component {
    TestManagerScript** answer = nullptr;
    void OnDestroy() override { *answer = TestManagerScript::Instance(); }
  };
  TestManagerScript* answer = nullptr;
  runtime->CreateObject("Asker")->AddComponent<AsksOnDestroy>()->answer = &answer;
  engine::ScopedLogCapture log;
  runtime.reset();
  EXPECT_EQ(answer, nullptr);
  // The answer was null from the start, so it is this warning that proves the lookup took place.
  EXPECT_EQ(log.Count(kQuittingWarning), 1);
}

TEST_F(Singletons, AQuitOutlivesItsRuntimeUntilTheTestReset) {
  AddManager("Managers");
  TestManagerScript::Instance();
  runtime->NotifyQuit();
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>();
  // A new runtime does not clear the flag; only the reset does.
  EXPECT_TRUE(MySingletonParent::Quitting());
  MySingletonParent::ResetForTests();
  EXPECT_FALSE(MySingletonParent::Quitting());
  TestManagerScript* fresh = TestManagerScript::Instance();
  ASSERT_NE(fresh, nullptr);
  // Checks that the instance belongs to the new runtime and is not a leftover from the cache
  // filled under the old one.
  EXPECT_EQ(&fresh->GetRuntime(), runtime.get());
}

TEST(SingletonTypeName, DropsNamespacesButNotTemplateArguments) {
  EXPECT_EQ(MySingletonParent::TypeName(typeid(TestManagerScript)), "TestManagerScript");
  // Only the qualifiers before the outer name are dropped. Cutting at the last "::" of the whole
  // text would leave just "Component>".
  EXPECT_EQ(MySingletonParent::TypeName(typeid(engine::Ref<engine::Component>)), "Ref<engine::Component>");
}

// What the pieces below a manager see of it.
class Counting {
 public:
  virtual ~Counting() = default;
  virtual int Count() const = 0;
};
// Reachable both as a singleton and through Counting, so the lookup has to get from the component
// to the interface.
class CountingManagerScript : public MySingleton<CountingManagerScript>, public Counting {
 public:
  int Count() const override { return 3; }
};

// Found through its interface and cached while it lives, never made: with none in the scene the
// answer is nothing and the scene stays empty; a destroyed one is forgotten; quitting answers
// nothing.
TEST_F(Singletons, TheInterfaceLookupFindsNeverMakesAndForgetsTheDestroyed) {
  // Asked first in an empty scene, where Instance() on a singleton would have created an object.
  EXPECT_EQ(MyInterfaceLookup<Counting>::Find(), nullptr);
  EXPECT_EQ(runtime->ObjectCount(), 0u);

  engine::GameObject* first = runtime->CreateObject("First");
  auto* manager = first->AddComponent<CountingManagerScript>();
  EXPECT_EQ(MyInterfaceLookup<Counting>::Find(), manager);
  EXPECT_EQ(MyInterfaceLookup<Counting>::Find()->Count(), 3);

  // The first manager is in the cache at this point. The next lookup must notice that it is gone
  // and search again, even though no frame has run in between.
  runtime->Destroy(first);
  auto* second = runtime->CreateObject("Second")->AddComponent<CountingManagerScript>();
  EXPECT_EQ(MyInterfaceLookup<Counting>::Find(), second);

  // The second manager still exists, so the empty answer comes from quitting and not from a failed
  // search.
  runtime->NotifyQuit();
  EXPECT_EQ(MyInterfaceLookup<Counting>::Find(), nullptr);
}

}  // namespace
}  // namespace game
