// Object and component lifecycle: hook order, inactive creation, deferred
// destruction and handles.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
 public:
  std::string id = "r";
  int fieldSetByBuilder = 0;
  int seenInCreate = -1;
  void OnCreate() override { seenInCreate = fieldSetByBuilder; Say("create"); }
  void OnEnable() override { Say("enable"); }
  void OnDisable() override { Say("disable"); }
  void OnFirstFrame() override { Say("first"); }
  void OnFrame() override { Say("frame"); }
  void OnPhysicsStep() override { Say("step"); }
  void OnLateFrame() override { Say("late"); }
  void OnDestroy() override { Say("destroy"); }
  void Say(const char* what) {
    if (gLog) gLog->push_back(id + ":" + what);
  }
};

class Quiet : public Component {};

// Asks for an asynchronous load in its frame hook and, in its late hook, waits until the
// worker has prepared it: the fastest a preparation can ever be.
class QuickLoader : public Component {
 public:
  std::shared_ptr<SceneLoad> load;
  void OnFrame() override {
    if (!load) load = engine().scenes().LoadSceneAsync("Quick");
  }
  void OnLateFrame() override {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (load && !load->isPrepared() && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
  }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  SceneObject& o = engine.CreateObject("bus");
  o.AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));
  log.clear();
  engine.Step(0.02);  // one frame holding exactly one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"r:first", "r:step", "r:frame", "r:late"}));
  log.clear();
  o.SetActive(false);
  engine.Destroy(o);
  engine.Step(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
  SceneObject& o = engine.CreateObject("later", nullptr, false);
  auto& r = o.AddComponent<Recorder>();
  engine.Step(0.02);
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));
  o.SetActive(false);
  o.SetActive(true);
  // Created once; enabled every time it comes back.
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable", "r:disable", "r:enable"}));
  EXPECT_EQ(r.seenInCreate, 0);
}

TEST_F(LifecycleTest, BuildersFillFieldsBeforeCreationHooks) {
  Recorder* r = nullptr;
  {
    World::BuildScope build(engine.world());
    SceneObject& parent = engine.CreateObject("parent");
    SceneObject& child = engine.CreateObject("child", &parent);
    r = &child.AddComponent<Recorder>();
    r->fieldSetByBuilder = 42;
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(r->seenInCreate, 42);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenFirst) {
  SceneObject& parent = engine.CreateObject("parent");
  parent.AddComponent<Recorder>().id = "p";
  SceneObject& child = engine.CreateObject("child", &parent);
  child.AddComponent<Recorder>().id = "c";
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "p:disable"}));
  log.clear();
  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndSkipsTheRestOfTheFrame) {
  class Killer : public Component {
   public:
    SceneObject* victim = nullptr;
    void OnFrame() override {
      if (victim) engine().Destroy(*victim);
    }
  };
  SceneObject& victim = engine.CreateObject("victim");
  auto& r = victim.AddComponent<Recorder>();
  auto& killer = engine.CreateObject("killer").AddComponent<Killer>();
  Ref<Recorder> handle(&r);
  engine.Step(0.01);
  log.clear();
  killer.victim = &victim;
  engine.Step(0.01);
  // The victim ran its frame hook before the killer, then lost its late hook.
  EXPECT_EQ(log, (std::vector<std::string>{"r:step", "r:frame", "r:disable", "r:destroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, OnlyComponentsWithHooksRunAndDisabledOnesAreSkipped) {
  SceneObject& o = engine.CreateObject("o");
  o.AddComponent<Quiet>();
  auto& r = o.AddComponent<Recorder>();
  engine.Step(0.01);
  r.SetEnabled(false);
  log.clear();
  engine.Step(0.01);
  EXPECT_TRUE(log.empty());
  r.SetEnabled(true);
  engine.Step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"r:enable", "r:frame", "r:late"}));
}

TEST_F(LifecycleTest, LookupByNameAndPath) {
  SceneObject& canvas = engine.CreateObject("Canvas");
  SceneObject& dash = engine.CreateObject("Dashboard", &canvas);
  SceneObject& coins = engine.CreateObject("coinsValue", &dash);
  EXPECT_EQ(engine.Find("Canvas/Dashboard/coinsValue"), &coins);
  EXPECT_EQ(engine.Find("coinsValue"), &coins);
  EXPECT_EQ(coins.Path(), "Canvas/Dashboard/coinsValue");
  dash.SetActive(false);
  EXPECT_EQ(engine.Find("coinsValue"), nullptr);                       // names find active objects only
  EXPECT_EQ(engine.Find("Canvas/Dashboard/coinsValue"), &coins);        // paths reach inactive ones
  EXPECT_EQ(engine.Find("Canvas/Nope"), nullptr);
}

// Finding by name follows creation order and every change that decides what a name
// finds: renames, activation of the object or a parent, destruction and freeing.
TEST_F(LifecycleTest, FindingByNameFollowsRenamesActivationAndDestruction) {
  SceneObject& panel = engine.CreateObject("Panel");
  SceneObject& first = engine.CreateObject("Car", &panel);
  SceneObject& second = engine.CreateObject("Car");
  SceneObject& other = engine.CreateObject("Van");
  auto all = [&](const char* name) { return engine.world().FindAllActive(name); };
  using List = std::vector<SceneObject*>;
  EXPECT_EQ(all("Car"), (List{&first, &second}));

  panel.SetActive(false);  // a parent hides its children from names
  EXPECT_EQ(engine.Find("Car"), &second);
  panel.SetActive(true);
  EXPECT_EQ(engine.Find("Car"), &first);

  other.SetName("Car");  // renamed to a name in use: it keeps its place in creation order
  EXPECT_EQ(all("Car"), (List{&first, &second, &other}));
  first.SetName("Van");
  EXPECT_EQ(all("Car"), (List{&second, &other}));
  EXPECT_EQ(all("Van"), (List{&first}));
  EXPECT_EQ(engine.Find("Panel/Van"), &first);
  EXPECT_EQ(engine.Find("Panel/Car"), nullptr);

  engine.Destroy(second);  // gone from names at once, and from the index once freed
  EXPECT_EQ(all("Car"), (List{&other}));
  engine.Step(0.01);
  EXPECT_EQ(all("Car"), (List{&other}));
  SceneObject& third = engine.CreateObject("Car");
  EXPECT_EQ(all("Car"), (List{&other, &third}));

  // Paths start at a root of that name, trying each in creation order.
  SceneObject& panel2 = engine.CreateObject("Panel");
  SceneObject& deep = engine.CreateObject("Deep", &panel2);
  EXPECT_EQ(engine.Find("Panel"), &panel);
  EXPECT_EQ(engine.Find("Panel/Deep"), &deep);
  engine.Destroy(panel);
  engine.Step(0.01);
  EXPECT_EQ(engine.Find("/Panel"), &panel2);
  EXPECT_EQ(engine.Find("Van"), nullptr);  // freed with its parent
  EXPECT_TRUE(all("Nothing").empty());
}

// Each type's phase decides when its physics-step hook runs, whatever order the
// components were added in; within a phase, the order they first took part.
class Phased : public Recorder {};
class Driver : public Recorder {
 public:
  static constexpr StepPhase kStepPhase = StepPhase::Controls;
};
class Judge : public Recorder {
 public:
  static constexpr StepPhase kStepPhase = StepPhase::Rules;
};
class Camera : public Recorder {
 public:
  static constexpr StepPhase kStepPhase = StepPhase::Views;
};
class SecondDriver : public Driver {};  // a derived type keeps its base's phase

TEST_F(LifecycleTest, PhysicsStepHooksRunByPhaseThenByArrival) {
  SceneObject& o = engine.CreateObject("scene");
  o.AddComponent<Camera>().id = "camera";
  o.AddComponent<Judge>().id = "judge";
  o.AddComponent<Phased>().id = "vehicle";
  o.AddComponent<Driver>().id = "driver";
  engine.Step(0.01);  // first frame: no physics step yet
  o.AddComponent<SecondDriver>().id = "driver2";
  EXPECT_EQ(o.GetComponent<SecondDriver>()->stepPhase(), StepPhase::Controls);
  log.clear();
  engine.Step(0.01);  // takes part from here
  log.clear();
  engine.Step(0.02);
  std::vector<std::string> steps;
  for (const std::string& line : log)
    if (line.ends_with(":step")) steps.push_back(line);
  EXPECT_EQ(steps, (std::vector<std::string>{"driver:step", "driver2:step", "vehicle:step", "judge:step", "camera:step"}));
}

TEST_F(LifecycleTest, ScenesKeepSurvivorsAndRebuild) {
  int builds = 0;
  engine.scenes().Register({"A", {}, [&](Engine& e, std::any&) {
                              ++builds;
                              e.CreateObject("sceneThing");
                            }});
  ASSERT_TRUE(engine.scenes().LoadSceneNow("A"));
  SceneObject& keeper = engine.CreateObject("keeper");
  keeper.SurviveSceneChanges();
  engine.CreateObject("child", &keeper);
  ASSERT_TRUE(engine.scenes().LoadScene("A"));
  EXPECT_FALSE(engine.scenes().LoadScene("Missing"));
  engine.Step(0.01);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(engine.Find("keeper/child"), nullptr);
  EXPECT_EQ(engine.world().FindAllActive("sceneThing").size(), 1u);
}

TEST_F(LifecycleTest, AsyncLoadPreparesOnAWorkerAndBuildsOnTheMainThread) {
  std::thread::id builtOn;
  engine.scenes().Register({"Big",
                            [](const std::function<void(float)>& progress) {
                              for (int i = 1; i <= 4; ++i) progress(i / 4.0f);
                              return std::any(7);
                            },
                            [&](Engine& e, std::any& prepared) {
                              builtOn = std::this_thread::get_id();
                              e.CreateObject("made").SetTag(std::to_string(std::any_cast<int>(prepared)));
                            }});
  auto load = engine.scenes().LoadSceneAsync("Big");
  ASSERT_TRUE(load);
  // The worker runs in real time; give it up to five seconds of frames.
  for (int i = 0; i < 5000 && !load->isDone(); ++i) {
    engine.Step(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(builtOn, std::this_thread::get_id());
  EXPECT_EQ(engine.Find("made")->tag(), "7");
  EXPECT_EQ(engine.scenes().activeScene(), "Big");
}

TEST_F(LifecycleTest, APreparationDoneWithinTheAskingFrameStillSwitchesAFrameLater) {
  // However the worker races the frame's end, the scene changes on the same frame every run.
  engine.scenes().Register({"Quick", [](const std::function<void(float)>&) { return std::any(1); },
                            [](Engine& e, std::any&) { e.CreateObject("quickRoot"); }});
  SceneObject& keeper = engine.CreateObject("loader");
  keeper.SurviveSceneChanges();
  QuickLoader& loader = keeper.AddComponent<QuickLoader>();
  engine.Step(0.01);  // asks, and the preparation is done before the frame ends
  ASSERT_TRUE(loader.load && loader.load->isPrepared());
  EXPECT_FALSE(loader.load->isDone());
  EXPECT_EQ(engine.Find("quickRoot"), nullptr);
  engine.Step(0.01);
  EXPECT_TRUE(loader.load->isDone());
  EXPECT_NE(engine.Find("quickRoot"), nullptr);
}

}  // namespace
