// What a frame draws: renderers grouped per (mesh, texture, transparency,
// shadows) with their looks per instance, static matrices kept until the
// static set changes, lines, particles, the colour filter, and cameras in
// drawing order.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/DrawList.h"
#include "engine/render/ColorFilterVolume.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace {

using engine::PrimitiveMesh;

// Fills a small world with renderers, cameras, lines, volumes and particles, has the draw list
// collect it, and checks the batches, static instances, camera order and tint that come out.
// Collect is the one step between world and results: a change in the world shows only after the
// next call, and staticChanged() speaks of the latest call alone. Moving things land in
// dynamicBatches() and still ones in staticInstances(), which carry their matrices over from one
// call to the next. The two materials are shared pointers, so a test can alter one under several
// renderers at once.
struct DrawListTest : ::testing::Test {
  engine::Engine engine;
  app::DrawList list;
  std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>("Red", engine::Color{1, 0, 0, 1});
  std::shared_ptr<engine::Material> grey = std::make_shared<engine::Material>("Grey", engine::Color{.5f, .5f, .5f, 1});

  engine::MeshRenderer& Add(const char* name, PrimitiveMesh mesh, std::shared_ptr<engine::Material> m, bool still,
                            glm::vec3 at = {}) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = std::move(m);
    r.isStatic = still;
    return r;
  }
  // The fourth column of a model matrix is its translation, so this is the instance's place in the
  // world.
  static glm::vec3 Where(const app::Batch& b, size_t i) { return glm::vec3(b.instances[i].model[3]); }
  static glm::vec3 Where(const app::StaticInstance& s) { return glm::vec3(s.model[3]); }
};

TEST_F(DrawListTest, GroupsByMeshWithEachLookInItsInstanceAndLeavesOutWhatIsNotShown) {
  auto glass = std::make_shared<engine::Material>("Glass", engine::Color{0.6f, 0.8f, 1, 0.4f});
  auto lamp = std::make_shared<engine::Material>("Lamp", engine::Color{1, 1, 1, 1});
  lamp->EnableKeyword("_EMISSION");
  engine::Texture picture = engine::Texture::Filled("Picture", 2, 2, 0xFFFFFFFFU);
  auto poster = std::make_shared<engine::Material>("Poster");
  poster->mainTexture = &picture;

  Add("a", PrimitiveMesh::Box, red, false);
  Add("b", PrimitiveMesh::Box, grey, false);
  Add("lamp", PrimitiveMesh::Box, lamp, false);
  Add("ball", PrimitiveMesh::Sphere, red, false);
  Add("window", PrimitiveMesh::Box, glass, false);
  Add("poster", PrimitiveMesh::Box, poster, false);
  // Same mesh and material as "a", so the shadow flag alone must put it in a batch of its own.
  Add("noShadow", PrimitiveMesh::Box, red, false).castShadows = false;
  Add("inactive", PrimitiveMesh::Box, red, false).object().SetActive(false);
  Add("disabled", PrimitiveMesh::Box, red, false).SetEnabled(false);
  Add("noMaterial", PrimitiveMesh::Box, nullptr, false);
  engine::SceneObject& parent = engine.CreateObject("hiddenParent");
  Add("child", PrimitiveMesh::Box, red, false).transform().SetParent(&parent.transform());
  // The child stays active itself; it must drop out because its parent is hidden.
  parent.SetActive(false);

  list.Collect(engine.world());
  const auto& batches = list.dynamicBatches();
  ASSERT_EQ(batches.size(), 5u);  // solid boxes, spheres, see-through boxes, textured boxes, non-casting boxes
  // Batches are expected in the order their kind was first added, and instances in the order they
  // were added, so the indices below follow the Add calls above.
  const app::Batch& boxes = batches[0];
  EXPECT_EQ(boxes.mesh, PrimitiveMesh::Box);
  ASSERT_EQ(boxes.instances.size(), 3u);  // a, b and the lamp: different materials, one call
  EXPECT_EQ(boxes.instances[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(boxes.instances[1].color, glm::vec4(.5f, .5f, .5f, 1));
  EXPECT_EQ(glm::vec3(boxes.instances[0].glow), glm::vec3(0));
  EXPECT_GT(boxes.instances[2].glow.r, 0.5f) << "a lit lamp glows";
  // Bounds run parallel to the instances, one for each under the same index.
  EXPECT_EQ(boxes.bounds.size(), boxes.instances.size());
  EXPECT_EQ(batches[1].mesh, PrimitiveMesh::Sphere);
  EXPECT_TRUE(batches[2].seeThrough);
  EXPECT_EQ(batches[3].texture, &picture);
  EXPECT_FALSE(batches[4].castShadows);
  EXPECT_TRUE(list.staticInstances().empty());
}

TEST_F(DrawListTest, MovingRenderersAreTakenWhereTheyAreEachFrame) {
  engine::MeshRenderer& bus = Add("bus", PrimitiveMesh::Box, red, false, {1, 0, 0});
  engine::SceneObject& body = engine.CreateObject("body");
  // The body still stands at the origin, so the bus is at (1, 0, 0) for the first Collect.
  bus.transform().SetParent(&body.transform(), false);
  list.Collect(engine.world());
  // Only the parent moves. The bus keeps its local (1, 0, 0), so a result of (1, 0, 10) shows that
  // the world matrix was worked out again.
  body.transform().localPosition = {0, 0, 10};
  list.Collect(engine.world());
  EXPECT_EQ(Where(list.dynamicBatches()[0], 0), glm::vec3(1, 0, 10));
}

TEST_F(DrawListTest, StaticMatricesAreKeptUntilTheStaticSetChanges) {
  engine::MeshRenderer& kerb = Add("kerb", PrimitiveMesh::Box, grey, true, {5, 0, 0});
  Add("bus", PrimitiveMesh::Box, grey, false);
  list.Collect(engine.world());
  // The first Collect counts as a change, since the kerb was not in the set before.
  EXPECT_TRUE(list.staticChanged());
  ASSERT_EQ(list.staticInstances().size(), 1u);
  EXPECT_EQ(list.dynamicBatches().size(), 1u);  // same mesh and material, but not static: drawn apart

  // Static means it never moves: the cached matrix stands and nothing is uploaded again.
  kerb.transform().localPosition = {6, 0, 0};
  list.Collect(engine.world());
  EXPECT_FALSE(list.staticChanged());
  EXPECT_EQ(Where(list.staticInstances()[0]), glm::vec3(5, 0, 0));
  // A look that changes in place is read when drawn: no new static set for it.
  grey->color = {0.2f, 0.2f, 0.2f, 1};
  // The alpha stays 1, so the material is still solid. Turning it to 0.5, as a case further down
  // does, counts as a change.
  list.Collect(engine.world());
  EXPECT_FALSE(list.staticChanged());

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  engine::MeshRenderer* lamp = nullptr;
  engine::Texture picture = engine::Texture::Filled("Picture", 2, 2, 0xFFFFFFFFU);
  // The order matters: each case builds on the state left by the one before. The first sets lamp,
  // which is null until then, and the second gives it grey, so the two material cases after that
  // touch both kerb and lamp.
  const Change changes[] = {
      {"one added", [&] { lamp = &Add("lamp", PrimitiveMesh::Cylinder, red, true, {0, 3, 0}); }},
      {"one re-materialled", [&] { lamp->material = grey; }},
      {"its material turned see-through", [&] { grey->color.a = 0.5f; }},
      {"its material got a texture", [&] { grey->mainTexture = &picture; }},
      {"one re-meshed", [&] { lamp->mesh = PrimitiveMesh::Sphere; }},
      {"one disabled", [&] { lamp->SetEnabled(false); }},
      {"one destroyed", [&] { engine.Destroy(kerb.object()); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    list.Collect(engine.world());
    EXPECT_TRUE(list.staticChanged());
    // A second Collect with nothing altered must report no change, or the static set would be
    // uploaded every frame.
    list.Collect(engine.world());
    EXPECT_FALSE(list.staticChanged());
  }
  // The lamp is disabled and the kerb destroyed by now, so no still renderer is left.
  EXPECT_TRUE(list.staticInstances().empty());
}

// Small things are drawn only at the graphics levels whose detail reaches theirs; a change of
// level takes the static set afresh.
TEST_F(DrawListTest, DetailAboveTheLevelIsLeftOutAndALevelChangeRetakesTheStill) {
  Add("wall", PrimitiveMesh::Box, grey, true);
  Add("windowFrame", PrimitiveMesh::Box, grey, true).detail = 1;
  Add("roofVent", PrimitiveMesh::Box, grey, true).detail = 2;
  Add("mirror", PrimitiveMesh::Box, red, false).detail = 2;
  // Level 0 keeps the wall alone, level 1 adds the window frame, and level 2 adds the vent and the
  // moving mirror. The last row returns to 0 to show that going down also drops things again.
  const struct {
    int level;
    size_t still, moving;
  } levels[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {0, 1, 0}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    list.Collect(engine.world(), l.level);
    EXPECT_TRUE(list.staticChanged());
    EXPECT_EQ(list.staticInstances().size(), l.still);
    EXPECT_EQ(list.dynamicBatches().size(), l.moving);
  }
  // The same level twice running leaves the static set as it was.
  list.Collect(engine.world(), 0);
  EXPECT_FALSE(list.staticChanged());
}

// A renderer made where a destroyed one lived must not inherit its cached matrix.
TEST_F(DrawListTest, AStaticRendererReplacedInAFrameIsTakenAfresh) {
  // Repeated because a new renderer only sometimes gets the memory of the old one. The x position
  // equals the round, so a matrix left from the round before shows up at once.
  for (int round = 0; round < 20; ++round) {
    const glm::vec3 at{static_cast<float>(round), 0, 0};
    Add("block", PrimitiveMesh::Box, grey, true, at);
    list.Collect(engine.world());
    ASSERT_EQ(list.staticInstances().size(), 1u);
    ASSERT_EQ(Where(list.staticInstances()[0]), at) << "round " << round;
    // Destroyed without a Collect before the next Add, so the list meets one block gone and
    // another arrived in a single step, with the count still 1.
    engine.world().DestroySceneObjects();
  }
}

TEST_F(DrawListTest, CamerasComeRenderTexturesFirstThenScreenOnesByDepth) {
  auto camera = [&](const char* name, float depth, const char* target) {
    auto& c = engine.CreateObject(name).AddComponent<engine::Camera>();
    c.depth = depth;
    c.targetTexture = target;
    return &c;
  };
  engine::Camera* hud = camera("hud", 5, "");
  engine::Camera* main = camera("main", 0, "");
  engine::Camera* rear = camera("rear", 9, "RearView");
  engine::Camera* overlay = camera("overlay", 5, "");
  camera("off", 1, "")->SetEnabled(false);

  // Each call makes one more picture on the UI showing RearView, at its own size.
  auto shown = [&](glm::vec2 size, bool active) {
    engine::SceneObject& o = engine.CreateObject("mirror");
    o.AddComponent<engine::UIElement>().sizeDelta = size;
    o.AddComponent<engine::RawImage>().renderTexture = "RearView";
    o.SetActive(active);
  };
  shown({200, 100}, true);
  shown({300, 80}, true);
  shown({900, 900}, false);

  list.Collect(engine.world());
  // rear comes first although its depth of 9 is the highest, because it draws into a texture. hud
  // and overlay tie at 5 and keep the order they were created in, and the disabled camera is left
  // out.
  const std::vector<engine::Camera*> expected{rear, main, hud, overlay};
  EXPECT_EQ(list.cameras(), expected);
  ASSERT_EQ(list.shownTextures().count("RearView"), 1u);
  // The largest width and the largest height are taken separately: 300 from one picture and 100
  // from the other. The inactive 900 by 900 one does not count.
  EXPECT_EQ(list.shownTextures().at("RearView"), glm::ivec2(300, 100));
}

}  // namespace

namespace {

TEST_F(DrawListTest, LinesAreDrawnAsFlatRibbonsAboveTheRoad) {
  auto& route = engine.CreateObject("route").AddComponent<engine::LineRenderer>();
  route.width = 1.0f;
  route.color = {0, 1, 1, 1};
  route.SetPositions({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  engine.CreateObject("dot").AddComponent<engine::LineRenderer>().SetPositions({{1, 0, 1}});  // one point: nothing
  list.Collect(engine.world());
  ASSERT_EQ(list.dynamicBatches().size(), 1u);
  const app::Batch& b = list.dynamicBatches()[0];
  EXPECT_EQ(b.mesh, PrimitiveMesh::Box);
  EXPECT_FALSE(b.castShadows);
  ASSERT_EQ(b.instances.size(), 2u) << "one piece per segment";
  EXPECT_EQ(b.instances[0].color, glm::vec4(0, 1, 1, 1));
  EXPECT_GT(b.instances[0].glow.g, 0.5f) << "lit by its own colour";
  // Each piece is centred on the middle of its segment, here halfway from z 0 to z 10, and raised
  // 0.08 to lie above the road.
  EXPECT_NEAR(glm::distance(Where(b, 0), glm::vec3(0, 0.08f, 5)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(Where(b, 1), glm::vec3(5, 0.08f, 10)), 0, 1e-4);
  // The second piece turns to run along +x: its length axis is world x, a width past each end.
  EXPECT_NEAR(glm::length(glm::vec3(b.instances[1].model * glm::vec4(0, 0, 1, 0))), 11.0f, 1e-3);
  // The segment is 10 long and the ribbon 1 wide, and 11 is half a width more at each end. With
  // all of that length in x, the piece has no tilt; the absolute value lets it point either way.
  EXPECT_NEAR(std::fabs((b.instances[1].model * glm::vec4(0, 0, 1, 0)).x), 11.0f, 1e-3);
}

TEST_F(DrawListTest, ColourFiltersTintThePictureByTheirWeight) {
  list.Collect(engine.world());
  EXPECT_EQ(list.tint(), glm::vec3(1));
  auto& volume = engine.CreateObject("volume").AddComponent<engine::ColorFilterVolume>();
  volume.colorFilter = {1.0f, 0.5f, 0.0f, 1};
  volume.SetWeight(0.5f);
  list.Collect(engine.world());
  // The weight blends from white towards the filter: green goes from 1 halfway to 0.5, giving
  // 0.75, and blue halfway to 0, giving 0.5.
  EXPECT_NEAR(glm::distance(list.tint(), glm::vec3(1.0f, 0.75f, 0.5f)), 0, 1e-5);
  volume.object().SetActive(false);
  list.Collect(engine.world());
  // The tint must return to white once the volume is inactive, not stay at the last blend.
  EXPECT_EQ(list.tint(), glm::vec3(1));
}

TEST_F(DrawListTest, PlayingParticleEffectsAreDrawnAndStoppedOnesAreNot) {
  auto& rain = engine.CreateObject("rain").AddComponent<engine::ParticleEffect>();
  rain.emissionRate = 100;
  rain.lifetime = 1;
  list.Collect(engine.world());
  // An effect that has not been played draws nothing, even with its rate and lifetime set.
  EXPECT_TRUE(list.dynamicBatches().empty());
  rain.Play();
  for (int i = 0; i < 5; ++i) engine.Step(0.1);
  list.Collect(engine.world());
  ASSERT_EQ(list.dynamicBatches().size(), 1u);
  EXPECT_TRUE(list.dynamicBatches()[0].seeThrough) << "rain's colour is see-through";
  EXPECT_FALSE(list.dynamicBatches()[0].castShadows);
  // Five steps of 0.1 make half a second, and at 100 a second that is 50 particles. None has
  // reached its lifetime of 1 second, and the margin of 1 allows for rounding in the emission.
  EXPECT_NEAR(static_cast<double>(list.dynamicBatches()[0].instances.size()), 50.0, 1.0);
  rain.Stop();
  list.Collect(engine.world());
  // Stopping clears the picture at once, though the particles had life left.
  EXPECT_TRUE(list.dynamicBatches().empty());
}

}  // namespace
