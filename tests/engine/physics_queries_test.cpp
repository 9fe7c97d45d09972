// Ray and sphere queries: nearest hit, all hits in order, layer masks,
// trigger filtering, parts of bodies, meshes and the OverlapSphere order.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RayGroup.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Each test builds a small scene in its own Engine and queries it straight away, without a single
// Step or Advance, so an answer depends only on where the colliders were placed. Scenes are laid
// out along one ray or around one point, which lets the expected distance, normal or order be
// worked out by hand. Most of them come from this helper, which makes a fixed box one unit wide:
// its faces lie half a unit from the given centre, so a crate at z = 5 is met at z = 4.5.
SceneObject& Crate(Engine& e, const std::string& name, glm::vec3 at, int layer = 0) {
  SceneObject& o = e.CreateObject(name);
  o.transform().localPosition = at;
  o.SetLayer(layer);
  o.AddComponent<BoxCollider>();
  return o;
}

TEST(PhysicsQueries, RaycastFindsTheNearestSurface) {
  Engine engine;
  SceneObject& floor = Floor(engine);
  RaycastHit hit;
  // The floor's top is at y = 0, five units below the start. The distance must come back in world
  // units: measured in multiples of this direction, three units long, it would read about 1.67.
  ASSERT_TRUE(engine.physics().Raycast({1, 5, 2}, {0, -3, 0}, 100, hit));  // direction need not be unit
  EXPECT_EQ(hit.collider, floor.GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit.point, glm::vec3(1, 0, 2)), 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(engine.physics().Raycast({1, 5, 2}, {0, -1, 0}, 4.9f, hit)) << "out of reach";
  EXPECT_FALSE(engine.physics().Raycast({1, 5, 2}, {0, 1, 0}, 100, hit));
  // A zero direction counts as a miss, even with the floor below the start.
  EXPECT_FALSE(engine.physics().Raycast({1, 5, 2}, {0, 0, 0}, 100, hit));
}

TEST(PhysicsQueries, MasksAndTriggerChoiceFilterRays) {
  Engine engine;
  // The table needs this layer to differ from 0 and 7; were it 7, the last case would find Near.
  const int props = engine.physics().layers().NameToLayer("Props");
  Crate(engine, "Near", {0, 0, 5}, props);
  TriggerBox(engine, "Zone", {0, 0, 3}, {2, 2, 1});
  Crate(engine, "Far", {0, 0, 10});
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    const char* expect;
  };
  // Along the ray stand Zone (a trigger on layer 0), Near (props) and Far (layer 0), in that
  // order. The default mask lets both layers through. A collider must pass both filters: layer 0
  // with triggers ignored drops Near by mask and Zone by kind, leaving Far.
  const Case cases[] = {
      {{}, QueryTriggers::Ignore, "Near"},
      {{}, QueryTriggers::Collide, "Zone"},
      {LayerMask::Of({0}), QueryTriggers::Ignore, "Far"},
      {LayerMask::Of({0}), QueryTriggers::Collide, "Zone"},
      {LayerMask::Of({props}), QueryTriggers::Ignore, "Near"},
      {LayerMask::Of({7}), QueryTriggers::Collide, ""},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 50, hit, c.mask, c.triggers);
    // The collider is read only after a hit.
    EXPECT_EQ(found ? hit.collider->object().name() : std::string(), c.expect) << c.mask.bits;
  }
}

TEST(PhysicsQueries, RaycastAllReportsEachColliderOnceNearestFirst) {
  Engine engine;
  // Created before the nearer C5, so that creation order cannot pass for distance order.
  Crate(engine, "C15", {0, 0, 15});
  Crate(engine, "C5", {0, 0, 5});
  // A body whose two parts both lie on the ray, and a mesh wall.
  SceneObject& cart = engine.CreateObject("Cart");
  cart.transform().localPosition = {0, 0, 10};
  cart.AddComponent<RigidBody>().useGravity = false;
  SceneObject& front = engine.CreateObject("CartFront", &cart);
  front.transform().localPosition = {0, 0, -1};
  front.AddComponent<SphereCollider>();
  SceneObject& back = engine.CreateObject("CartBack", &cart);
  back.transform().localPosition = {0, 0, 1};
  back.AddComponent<CapsuleCollider>().direction = 2;
  SceneObject& wall = engine.CreateObject("Wall");
  wall.transform().localPosition = {0, 0, 20};
  auto& mesh = wall.AddComponent<MeshCollider>();
  mesh.vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  // The two triangles share the diagonal through the wall's centre, exactly where the ray lands,
  // so touching both must still give one entry.
  mesh.indices = {0, 1, 2, 0, 2, 3};

  std::vector<std::string> names;
  for (const RaycastHit& h : engine.physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100)) {
    names.push_back(h.collider->object().name());
    // The ray starts at the origin and runs along +Z, so a hit's z is also its distance.
    EXPECT_NEAR(h.point.z, h.distance, 1e-3f);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"C5", "CartFront", "CartBack", "C15", "Wall"}));

  RaycastHit hit;
  // Starting at z = 8 leaves C5, which ends at 5.5, behind the ray.
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 8}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider, front.GetComponent<SphereCollider>()) << "the part of the body, not just the body";
  EXPECT_EQ(hit.collider->attachedRigidbody(), cart.GetComponent<RigidBody>());
}

// Boxes are met in their own frame: a turned fixed box (batched) and a turned part of a body.
TEST(PhysicsQueries, RaysMeetTurnedBoxesWhereTheirFacesAre) {
  Engine engine;
  SceneObject& post = Crate(engine, "Post", {0, 0, 10});
  post.transform().localRotation = EulerToQuat({0, 45, 0});
  SceneObject& cart = engine.CreateObject("Cart");
  cart.transform().localPosition = {20, 0, 0};
  cart.AddComponent<RigidBody>().useGravity = false;
  SceneObject& lid = engine.CreateObject("Lid", &cart);
  lid.transform().localRotation = EulerToQuat({30, 0, 0});
  lid.AddComponent<BoxCollider>().size = {2, 2, 2};

  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast({0.3f, 0, 0}, {0, 0, 1}, 50, hit));
  EXPECT_EQ(hit.collider->object().name(), "Post");
  // Turned by 45 degrees, the post points an edge at the ray, half a diagonal (0.707) before its
  // centre, at z = 9.293. At x = 0.3 the face has receded by another 0.3, giving 9.593; the
  // enclosing bounds would give 9.293.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.5f) + 0.3f, 1e-3f) << "on the turned face, not the box's bounds";
  EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);

  ASSERT_TRUE(engine.physics().Raycast({20, 10, 0}, {0, -1, 0}, 50, hit));
  EXPECT_EQ(hit.collider, lid.GetComponent<BoxCollider>());
  // The top face stays 1 unit from the centre along its own normal, but straight up the distance
  // is 1 / cos 30 = 1.155, so the ray travels 8.845.
  EXPECT_NEAR(hit.distance, 10 - 1 / std::cos(glm::radians(30.0f)), 1e-3f) << "the turned top face above the centre";
  EXPECT_NEAR(hit.normal.y, std::cos(glm::radians(30.0f)), 1e-3f);

  std::vector<std::string> names;
  for (const RaycastHit& h : engine.physics().RaycastAll({0.3f, 0, 0}, {0, 0, 1}, 50)) names.push_back(h.collider->object().name());
  EXPECT_EQ(names, std::vector<std::string>{"Post"});
}

// Rays in an open group find what they find without one; a ray outside its bounds and a
// collider that joins while it is open are not missed.
TEST(PhysicsQueries, RaysOfAGroupSeeWhatLoneRaysSee) {
  Engine engine;
  Floor(engine);
  Crate(engine, "Near", {0.8f, 0.5f, 6});
  Crate(engine, "Far", {-0.8f, 0.5f, 12});
  SceneObject& cart = engine.CreateObject("Cart");
  cart.transform().localPosition = {0, 0.5f, 18};
  cart.AddComponent<RigidBody>().useGravity = false;
  cart.AddComponent<BoxCollider>();
  TriggerBox(engine, "Zone", {0, 0.5f, 3}, {4, 1, 1});
  const glm::vec3 dir{0, 0, 1};
  const std::vector<glm::vec3> from = {{0.8f, 0.5f, 0}, {0, 0.5f, 0}, {-0.8f, 0.5f, 0}};
  // Name and distance go into one string, so comparing two casts checks both, the distance to six
  // decimals.
  auto cast = [&](glm::vec3 o) {
    RaycastHit hit;
    return engine.physics().Raycast(o, dir, 30, hit) ? hit.collider->object().name() + "@" + std::to_string(hit.distance)
                                                     : std::string("-");
  };
  std::vector<std::string> alone;
  for (const glm::vec3& o : from) alone.push_back(cast(o));
  // The middle ray passes between the crates, which leave x from -0.3 to 0.3 free, and through
  // Zone, as triggers are ignored by default.
  EXPECT_EQ(alone[1].substr(0, 4), "Cart");
  {
    // The casts are not handed the group: it acts by being alive, so it needs a name and this
    // block. An unnamed temporary would be gone before the first cast.
    const RayGroup group(engine.physics(), from, dir, 30);
    for (size_t i = 0; i < from.size(); ++i) EXPECT_EQ(cast(from[i]), alone[i]) << i;
    EXPECT_EQ(cast({5, 0.5f, 17.6f}).substr(0, 1), "-");
    RaycastHit hit;
    ASSERT_TRUE(engine.physics().Raycast({0, 5, 12}, {0, -1, 0}, 10, hit)) << "outside the bounds: cast as usual";
    EXPECT_EQ(hit.collider->object().name(), "Floor");
    // Its front face at z = 8.5 comes before the cart's at 17.5, so a candidate list frozen when
    // the group opened would still answer Cart.
    Crate(engine, "Late", {0, 0.5f, 9});
    EXPECT_EQ(cast(from[1]).substr(0, 4), "Late") << "a collider that joined is seen";
  }
}

TEST(PhysicsQueries, OverlapSphereOrdersByBoundsCentreThenJoinOrder) {
  Engine engine;
  // Its centre is exactly 3 away, but the box begins at z = 2.5 and so reaches into the sphere.
  Crate(engine, "Far", {0, 0, 3});
  Crate(engine, "TieFirst", {2, 0, 0});
  Crate(engine, "Near", {0, 0, 1});
  // As far from the origin as TieFirst, so only the order of joining separates them; swapping the
  // two creations swaps the expected names.
  Crate(engine, "TieSecond", {-2, 0, 0});
  Crate(engine, "Outside", {0, 0, 9});
  TriggerBox(engine, "Zone", {0, 0, 0}, {1, 1, 1});
  auto names = [&](QueryTriggers t) {
    std::vector<std::string> out;
    for (Collider* c : engine.physics().OverlapSphere({0, 0, 0}, 3.0f, {}, t)) out.push_back(c->object().name());
    return out;
  };
  EXPECT_EQ(names(QueryTriggers::Ignore), (std::vector<std::string>{"Near", "TieFirst", "TieSecond", "Far"}));
  // Zone joined last but is centred on the query point, so distance outranks join order.
  EXPECT_EQ(names(QueryTriggers::Collide), (std::vector<std::string>{"Zone", "Near", "TieFirst", "TieSecond", "Far"}));
  EXPECT_TRUE(engine.physics().OverlapSphere({0, 0, 0}, 3.0f, LayerMask::Of({4})).empty());
}

TEST(PhysicsQueries, QueriesSeeJoinsLeavesAndMovedStatics) {
  Engine engine;
  SceneObject& crate = Crate(engine, "Crate", {0, 0, 5});
  RaycastHit hit;
  EXPECT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 50, hit)) << "no step needed after joining";
  crate.SetActive(false);
  EXPECT_FALSE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
  crate.SetActive(true);
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
  crate.transform().localPosition = {0, 0, 8};
  // No step runs here to carry the move over, so the new pose is handed to the physics world
  // explicitly. With the old pose the ray would still report 4.5 instead of 7.5.
  crate.GetComponent<BoxCollider>()->SyncPose();
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  const Bounds b = crate.GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(glm::distance(b.center(), glm::vec3(0, 0, 8)), 0.0f, 1e-3f);
  EXPECT_NEAR(b.size().x, 1.0f, 0.01f);
}

}  // namespace
