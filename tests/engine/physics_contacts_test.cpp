// Trigger and collision reports: once per pair, to both sides, after the
// step; leaving by disabling or destroying; what never reports; layers.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// A body like the bus: the solid collider sits on a child tagged Player_BUS.
struct Car {
  SceneObject* root;
  SceneObject* shell;
  RigidBody* body;
};

Car MovingCar(Engine& e, glm::vec3 at, glm::vec3 velocity) {
  Car car;
  car.root = &e.CreateObject("Car");
  car.root->transform().localPosition = at;
  car.body = &car.root->AddComponent<RigidBody>();
  car.body->useGravity = false;
  car.shell = &e.CreateObject("Shell", car.root);
  car.shell->SetTag("Player_BUS");
  car.shell->AddComponent<BoxCollider>().size = {2, 2, 4};
  car.body->SetVelocity(velocity);
  return car;
}

std::vector<std::string> Without(std::vector<std::string> lines, const std::string& drop) {
  lines.erase(std::remove(lines.begin(), lines.end(), drop), lines.end());
  return lines;
}

TEST(PhysicsTriggers, ChildColliderOfADynamicBodyCrossingAStaticTrigger) {
  Engine engine;
  SceneObject& line = TriggerBox(engine, "StopLine", {0, 0, 10}, {6, 4, 1});
  auto& lineLog = line.AddComponent<ContactLog>();
  Car car = MovingCar(engine, {0, 0, 0}, {0, 0, 5});
  auto& shellLog = car.shell->AddComponent<ContactLog>();
  auto& rootLog = car.root->AddComponent<ContactLog>();
  engine.Advance(4.0);  // the 4 m car crosses the 1 m line within 1 s of travel

  EXPECT_EQ(lineLog.Count("enter:Shell"), 1);
  EXPECT_EQ(lineLog.Count("exit:Shell"), 1);
  EXPECT_GT(lineLog.Count("stay:Shell"), 10);
  EXPECT_EQ(lineLog.lines.front(), "enter:Shell");
  EXPECT_EQ(lineLog.lines.back(), "exit:Shell");
  EXPECT_EQ(Without(lineLog.lines, "stay:Shell"), (std::vector<std::string>{"enter:Shell", "exit:Shell"}));
  // The collider's object and the body's object both hear of it, naming the trigger.
  for (ContactLog* log : {&shellLog, &rootLog}) {
    EXPECT_EQ(Without(log->lines, "stay:StopLine"), (std::vector<std::string>{"enter:StopLine", "exit:StopLine"}));
    EXPECT_EQ(log->Count("stay:StopLine"), lineLog.Count("stay:Shell"));
  }
}

TEST(PhysicsTriggers, ReportsComeAfterTheStepNotDuringIt) {
  // A trigger hook that queries the world must see a consistent world: the
  // report arrives after the step that found the overlap.
  struct Probe : ContactLog {
    float seenZ = -1;
    void OnTriggerEnter(Collider& c) override {
      ContactLog::OnTriggerEnter(c);
      seenZ = c.attachedRigidbody()->transform().position().z;
    }
  };
  Engine engine;
  SceneObject& zone = TriggerBox(engine, "Zone", {0, 0, 3}, {4, 4, 2});
  auto& probe = zone.AddComponent<Probe>();
  MovingCar(engine, {0, 0, 0}, {0, 0, 5});
  engine.Advance(1.0);
  ASSERT_EQ(probe.Count("enter:Shell"), 1);
  // Touching starts when the car's front (z + 2) reaches the zone's back (z = 2).
  EXPECT_GE(probe.seenZ + 2.0f, 2.0f - 0.11f);
  EXPECT_LE(probe.seenZ + 2.0f, 2.0f + 0.2f);
}

TEST(PhysicsTriggers, LeavingTheWorldSendsExitToTheSideStillThere) {
  enum Which { DisableVisitor, DisableZone, DisableVisitorCollider };
  for (Which which : {DisableVisitor, DisableZone, DisableVisitorCollider}) {
    Engine engine;
    SceneObject& zone = TriggerBox(engine, "Zone", {0, 0, 0}, {4, 4, 4});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& ball = Ball(engine, "Ball", {0, 0, 0});
    ball.GetComponent<RigidBody>()->useGravity = false;
    auto& ballLog = ball.AddComponent<ContactLog>();
    engine.Advance(0.1);
    ASSERT_EQ(zoneLog.Count("enter:Ball"), 1);
    if (which == DisableVisitor) ball.SetActive(false);
    if (which == DisableZone) zone.SetActive(false);
    if (which == DisableVisitorCollider) ball.GetComponent<SphereCollider>()->SetEnabled(false);
    zoneLog.lines.clear();
    ballLog.lines.clear();
    engine.Advance(0.5);
    // The side that is still active hears exit once and nothing more.
    if (which == DisableZone) {
      EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"exit:Zone"}));
      EXPECT_TRUE(zoneLog.lines.empty());
    } else if (which == DisableVisitor) {
      EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"exit:Ball"}));
      EXPECT_TRUE(ballLog.lines.empty());
    } else {
      // Only the collider went: the ball's object is active and hears it too.
      EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"exit:Ball"}));
      EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"exit:Zone"}));
    }
  }
}

TEST(PhysicsTriggers, DestroyedObjectsLeaveNoReportsBehind) {
  // Destroyed between frames: gone before the next step, so nothing at all.
  {
    Engine engine;
    SceneObject& zone = TriggerBox(engine, "Zone", {0, 0, 0}, {4, 4, 4});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& ball = Ball(engine, "Ball", {0, 0, 0});
    ball.GetComponent<RigidBody>()->useGravity = false;
    engine.Advance(0.1);
    engine.Destroy(ball);
    engine.Step(1.0 / 60);  // frees it at the end of the frame
    zoneLog.lines.clear();
    engine.Advance(0.5);
    EXPECT_TRUE(zoneLog.lines.empty());
    EXPECT_EQ(engine.physics().colliderCount(), 1u);
  }
  // Destroyed from inside a report, with more steps in the same frame: the
  // destroyed side hears nothing more; the zone is told once it is gone.
  {
    struct DestroyOnEnter : ContactLog {
      void OnTriggerEnter(Collider& c) override {
        ContactLog::OnTriggerEnter(c);
        engine().Destroy(c.object());
      }
    };
    Engine engine;
    SceneObject& zone = TriggerBox(engine, "Zone", {0, 0, 0}, {4, 4, 4});
    auto& zoneLog = zone.AddComponent<DestroyOnEnter>();
    SceneObject& ball = Ball(engine, "Ball", {0, 0, 0});
    ball.GetComponent<RigidBody>()->useGravity = false;
    std::vector<std::string> ballLines;
    ball.AddComponent<ContactLog>().mirror = &ballLines;
    engine.Step(0.1);  // five physics steps in one frame; the ball is freed at its end
    EXPECT_TRUE(ballLines.empty());
    EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    engine.Advance(0.3);
    EXPECT_EQ(zoneLog.lines.size(), 2u);
  }
}

TEST(PhysicsTriggers, StaticAndTriggerOnlyPairsReportNothing) {
  Engine engine;
  SceneObject& zone = TriggerBox(engine, "Zone", {0, 0, 0}, {4, 4, 4});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  SceneObject& wall = engine.CreateObject("Wall");  // static solid inside the zone
  wall.transform().localPosition = {-1.5f, 0, -1.5f};
  wall.AddComponent<BoxCollider>();
  auto& wallLog = wall.AddComponent<ContactLog>();
  SceneObject& other = TriggerBox(engine, "OtherZone", {1, 0, 0}, {2, 2, 2});
  auto& otherLog = other.AddComponent<ContactLog>();
  // A trigger carried by a dynamic body does not meet static triggers either.
  SceneObject& carrier = engine.CreateObject("Carrier");
  carrier.AddComponent<RigidBody>().useGravity = false;
  auto& carried = carrier.AddComponent<SphereCollider>();
  carried.isTrigger = true;
  auto& carrierLog = carrier.AddComponent<ContactLog>();
  engine.Advance(0.5);
  EXPECT_TRUE(zoneLog.lines.empty());
  EXPECT_TRUE(wallLog.lines.empty());
  EXPECT_TRUE(otherLog.lines.empty());
  EXPECT_TRUE(carrierLog.lines.empty()) << carrierLog.lines.front();
}

TEST(PhysicsTriggers, TriggersUnderBodiesMeetEachOtherOnlyWhenBothAskTo) {
  struct Case {
    bool firstAsks, secondAsks;
    bool meet;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
    Engine engine;
    auto carrier = [&](const std::string& name, float x, bool asks) -> ContactLog& {
      SceneObject& o = engine.CreateObject(name);
      o.transform().localPosition = {x, 0, 0};
      auto& body = o.AddComponent<RigidBody>();
      body.isKinematic = true;
      SceneObject& sensor = engine.CreateObject(name + "Sensor", &o);
      auto& box = sensor.AddComponent<BoxCollider>();
      box.size = {2, 2, 2};
      box.isTrigger = true;
      box.meetsTriggers = asks;
      return sensor.AddComponent<ContactLog>();
    };
    ContactLog& a = carrier("A", 0, c.firstAsks);
    ContactLog& b = carrier("B", 10, c.secondAsks);
    engine.Advance(0.1);
    EXPECT_TRUE(a.lines.empty()) << "apart";
    engine.Find("B")->transform().SetPosition({1.5f, 0, 0});
    engine.Advance(0.1);
    EXPECT_EQ(a.Count("enter:BSensor"), c.meet ? 1 : 0);
    EXPECT_EQ(b.Count("enter:ASensor"), c.meet ? 1 : 0);
    engine.Find("B")->transform().SetPosition({10, 0, 0});
    engine.Advance(0.1);
    EXPECT_EQ(a.Count("exit:BSensor"), c.meet ? 1 : 0);
  }
}

TEST(PhysicsCollisions, EnterOncePerPairToBothSidesWithTheOthersTag) {
  Engine engine;
  SceneObject& a = Ball(engine, "A", {-3, 5, 0});
  SceneObject& b = Ball(engine, "B", {3, 5, 0});
  a.SetTag("Left");
  b.SetTag("Right");
  for (SceneObject* o : {&a, &b}) o->GetComponent<RigidBody>()->useGravity = false;
  a.GetComponent<RigidBody>()->SetVelocity({2, 0, 0});
  b.GetComponent<RigidBody>()->SetVelocity({-2, 0, 0});
  auto& logA = a.AddComponent<ContactLog>();
  auto& logB = b.AddComponent<ContactLog>();
  engine.Advance(3.0);
  ASSERT_EQ(logA.lines, (std::vector<std::string>{"hit:Right"}));
  ASSERT_EQ(logB.lines, (std::vector<std::string>{"hit:Left"}));
  const Collision& hitA = logA.hits[0];
  EXPECT_EQ(hitA.gameObject, &b);
  EXPECT_EQ(hitA.collider, b.GetComponent<SphereCollider>());
  EXPECT_EQ(hitA.rigidbody, b.GetComponent<RigidBody>());
  EXPECT_NEAR(hitA.normal.x, -1.0f, 0.05f) << "points from the other side towards this one";
  EXPECT_NEAR(hitA.relativeVelocity.x, -4.0f, 0.1f) << "closing speed from before the bounce";
  EXPECT_NEAR(logB.hits[0].normal.x, 1.0f, 0.05f);
  EXPECT_NEAR(logB.hits[0].relativeVelocity.x, 4.0f, 0.1f);
  EXPECT_NEAR(hitA.point.x, 0.0f, 0.1f);
}

TEST(PhysicsCollisions, RestingContactIsOneEnterAndTheRightChildIsNamed) {
  Engine engine;
  SceneObject& floor = Floor(engine);
  auto& floorLog = floor.AddComponent<ContactLog>();
  // A body with two child colliders; only the lower one touches the floor.
  SceneObject& root = engine.CreateObject("Crate");
  root.transform().localPosition = {0, 0.5f, 0};
  auto& rb = root.AddComponent<RigidBody>();
  rb.freezeRotationX = rb.freezeRotationZ = true;
  SceneObject& low = engine.CreateObject("Low", &root);
  low.SetTag("Bottom");
  low.AddComponent<BoxCollider>();
  SceneObject& high = engine.CreateObject("High", &root);
  high.SetTag("Top");
  high.transform().localPosition = {0, 1.5f, 0};
  high.AddComponent<BoxCollider>();
  auto& rootLog = root.AddComponent<ContactLog>();
  engine.Advance(3.0);
  EXPECT_EQ(floorLog.lines, (std::vector<std::string>{"hit:Bottom"}));
  EXPECT_EQ(rootLog.lines, (std::vector<std::string>{"hit:Ground"}));
  ASSERT_EQ(rootLog.hits.size(), 1u);
  EXPECT_EQ(rootLog.hits[0].rigidbody, nullptr) << "the floor is static";
}

TEST(PhysicsLayersTest, TheCollisionMatrixGovernsContactsAndTriggers) {
  for (bool collide : {true, false}) {
    Engine engine;
    const int ghost = engine.physics().layers().NameToLayer("Ghost");
    engine.physics().layers().SetLayerCollision(ghost, 0, collide);
    Floor(engine);
    SceneObject& zone = TriggerBox(engine, "Zone", {5, 0.5f, 0}, {2, 2, 2});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& ball = Ball(engine, "Ball", {0, 0.5f, 0});
    ball.SetLayer(ghost);
    SceneObject& roller = Ball(engine, "Roller", {5, 0.6f, 0});
    roller.SetLayer(ghost);
    engine.Advance(1.0);
    EXPECT_EQ(ball.transform().position().y > 0.4f, collide) << "rests on the floor only when the layers collide";
    EXPECT_EQ(zoneLog.Count("enter:Roller"), collide ? 1 : 0);
  }
}

TEST(PhysicsLayersTest, NamesRegisterOnFirstUseUntilFull) {
  PhysicsLayers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  const int bus = layers.NameToLayer("Bus");
  EXPECT_EQ(bus, 1);
  EXPECT_EQ(layers.NameToLayer("Bus"), bus);
  EXPECT_EQ(layers.LayerName(bus), "Bus");
  EXPECT_EQ(layers.FindLayer("Nope"), -1);
  for (int i = 2; i < 32; ++i) EXPECT_EQ(layers.NameToLayer("L" + std::to_string(i)), i);
  EXPECT_EQ(layers.NameToLayer("OneTooMany"), -1);
  EXPECT_EQ(layers.LayerName(40), "");
  EXPECT_TRUE(layers.LayersCollide(3, 7));
  layers.SetLayerCollision(3, 7, false);
  EXPECT_FALSE(layers.LayersCollide(7, 3));
  EXPECT_TRUE(LayerMask::Of({1, 5}).Has(5));
  EXPECT_FALSE(LayerMask::Of({1, 5}).Has(0));
  EXPECT_FALSE(LayerMask{}.Has(32));
}

}  // namespace

TEST(PhysicsCollisions, OneImpactIsOneEnterHoweverManyPartsTouchAndBounce) {
  Engine engine;
  // A wide body of three side-by-side parts slides into a wall: all three touch it, it
  // bounces and is pushed on, and still the wall and the body each hear of it once.
  SceneObject& wall = engine.CreateObject("Wall");
  wall.SetTag("Crashables");
  wall.transform().localPosition = {0, 1, 10};
  wall.AddComponent<BoxCollider>().size = {20, 2, 1};
  auto& wallLog = wall.AddComponent<ContactLog>();
  SceneObject& root = engine.CreateObject("Sled");
  root.transform().localPosition = {0, 1, 0};
  auto& rb = root.AddComponent<RigidBody>();
  rb.useGravity = false;
  rb.mass = 1000;
  for (int i = -1; i <= 1; ++i) {
    SceneObject& part = engine.CreateObject("part", &root);
    part.transform().localPosition = {2.0f * i, 0, 0};
    part.AddComponent<BoxCollider>().size = {1.9f, 1, 1};
  }
  auto& log = root.AddComponent<ContactLog>();
  rb.SetVelocity({0, 0, 8});
  for (int i = 0; i < 150; ++i) {
    rb.AddForce({0, 0, 20000});  // keeps pushing, as a driver on the pedal would
    engine.Step(0.02);
  }
  EXPECT_EQ(log.Count("hit:Crashables"), 1);
  EXPECT_EQ(wallLog.CountPrefix("hit:"), 1);
}
