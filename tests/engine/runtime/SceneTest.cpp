// Tests of scene loading: single and additive loads, async unloads, survivors, discovery order.
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// The id tells which scene builder, or which test line, made the object that a search returns.
class Marker : public Component {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};

// SetUp only registers builders under the names Boot, Play and Overlay. Nothing exists until a
// test calls LoadScene and runs a frame; the builder then makes one root object, such as
// "BootRoot", with a Marker carrying the scene's id.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene callback keeps the bare name pointer, which is fine for the string literals passed
    // here but not for a temporary string.
    auto builder = [this](const char* name, int id) {
      runtime.Scenes().Register(name, [this, name, id](Scene&) {
        runtime.CreateObject(std::string(name) + "Root")->AddComponent<Marker>(id);
      });
    };
    builder("Boot", 1);
    builder("Play", 2);
    builder("Overlay", 3);
  }
  Runtime runtime;
};

TEST_F(Scenes, LoadsHappenAtTheEndOfTheFrame) {
  // Only requests the load; the scene is built while the next frame runs, so code in the current
  // frame never sees a half-replaced scene.
  runtime.Scenes().LoadScene("Boot");
  EXPECT_FALSE(runtime.Scenes().IsLoaded("Boot"));
  runtime.Frame(0.01);
  ASSERT_TRUE(runtime.Scenes().IsLoaded("Boot"));
  EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "Boot");
}

TEST_F(Scenes, SingleLoadReplacesAllButTheSurvivors) {
  runtime.Scenes().LoadScene("Boot");
  runtime.Frame(0.01);
  GameObject* manager = runtime.CreateObject("GameManager");
  // A Ref turns false once its object is destroyed, which makes survival testable; a plain pointer
  // would just dangle.
  Ref<GameObject> managerRef(manager);
  GameObject* child = runtime.CreateObject("service", manager);
  runtime.Scenes().DontDestroyOnLoad(child);  // keeps its whole root
  Ref<GameObject> bootRoot(runtime.FindObject("BootRoot"));

  runtime.Scenes().LoadScene("Play");
  runtime.Frame(0.01);
  EXPECT_TRUE(managerRef);
  EXPECT_FALSE(bootRoot);
  EXPECT_FALSE(runtime.Scenes().IsLoaded("Boot"));
  EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "Play");
  // The survivors' scene is found first.
  auto markers = runtime.FindObjectsOfType<Marker>();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->id, 2);
  // The survivor is the very same object, not a rebuilt copy.
  EXPECT_EQ(runtime.FindObject("service"), child);
}

TEST_F(Scenes, AdditiveLoadAndAsyncUnload) {
  runtime.Scenes().LoadScene("Play");
  runtime.Frame(0.01);
  runtime.Scenes().LoadScene("Overlay", SceneManager::LoadMode::ADDITIVE);
  runtime.Frame(0.01);
  ASSERT_TRUE(runtime.Scenes().IsLoaded("Overlay"));
  EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "Play");  // additive keeps the active scene
  ASSERT_TRUE(runtime.Scenes().SetActiveScene("Overlay"));
  // New objects go into the active scene, so this one belongs to Overlay and must disappear with
  // it.
  GameObject* made = runtime.CreateObject("madeInOverlay");
  EXPECT_EQ(made->GetScene()->Name(), "Overlay");

  auto markers = runtime.FindObjectsOfType<Marker>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->id, 2);  // load order
  EXPECT_EQ(markers[1]->id, 3);

  // Unloading has two stages: the scene stops counting as loaded at once, but its objects stay
  // until the next frame, when the operation is done too.
  AsyncOperation op = runtime.Scenes().UnloadSceneAsync("Overlay");
  EXPECT_FALSE(op.IsDone());
  EXPECT_FALSE(runtime.Scenes().IsLoaded("Overlay"));  // going away already
  Ref<GameObject> madeRef(made);
  runtime.Frame(0.01);
  EXPECT_TRUE(op.IsDone());
  EXPECT_FALSE(madeRef);
  // Overlay was the active scene, so unloading it has to hand that role back to a scene that is
  // still loaded.
  EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "Play");
  EXPECT_EQ(runtime.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_TRUE(runtime.Scenes().UnloadSceneAsync("Overlay").IsDone());  // not loaded: nothing to do
}

TEST_F(Scenes, UnknownSceneIsAWarningNotACrash) {
  // Collects the log lines so that the warning can be counted.
  ScopedLogCapture log;
  runtime.Scenes().LoadScene("Nowhere");
  runtime.Frame(0.01);
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_FALSE(runtime.Scenes().IsLoaded("Nowhere"));
}

TEST_F(Scenes, FindSkipsInactiveUnlessAsked) {
  GameObject* a = runtime.CreateObject("a");
  a->AddComponent<Marker>(1);
  GameObject* b = runtime.CreateObject("b");
  b->AddComponent<Marker>(2);
  a->SetActive(false);
  ASSERT_EQ(runtime.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(runtime.FindObjectsOfType<Marker>(true).size(), 2u);
  // The single search skips the inactive object as well, although it was created first.
  EXPECT_EQ(runtime.FindObjectOfType<Marker>()->id, 2);
}

}  // namespace
}  // namespace engine
