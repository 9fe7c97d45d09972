// What a frame draws: renderers grouped per (mesh, material), static matrices
// kept until the static set changes, and cameras in drawing order.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace {

using engine::PrimitiveMesh;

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
  static size_t Instances(const std::vector<app::Batch>& batches) {
    size_t n = 0;
    for (const auto& b : batches) n += b.matrices.size();
    return n;
  }
  static glm::vec3 Where(const app::Batch& b, size_t i) { return glm::vec3(b.matrices[i][3]); }
};

TEST_F(DrawListTest, GroupsByMeshAndMaterialAndLeavesOutWhatIsNotShown) {
  Add("a", PrimitiveMesh::Box, red, false);
  Add("b", PrimitiveMesh::Box, red, false);
  Add("c", PrimitiveMesh::Box, grey, false);
  Add("d", PrimitiveMesh::Sphere, red, false);
  Add("e", PrimitiveMesh::Box, red, false);
  Add("inactive", PrimitiveMesh::Box, red, false).object().SetActive(false);
  Add("disabled", PrimitiveMesh::Box, red, false).SetEnabled(false);
  Add("noMaterial", PrimitiveMesh::Box, nullptr, false);
  engine::SceneObject& parent = engine.CreateObject("hiddenParent");
  Add("child", PrimitiveMesh::Box, red, false).transform().SetParent(&parent.transform());
  parent.SetActive(false);

  list.Collect(engine.world());
  const auto& batches = list.dynamicBatches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].mesh, PrimitiveMesh::Box);
  EXPECT_EQ(batches[0].material, red);
  EXPECT_EQ(batches[0].matrices.size(), 3u);  // a, b, e
  EXPECT_EQ(batches[1].material, grey);
  EXPECT_EQ(batches[2].mesh, PrimitiveMesh::Sphere);
  EXPECT_TRUE(list.staticBatches().empty());
}

TEST_F(DrawListTest, MovingRenderersAreTakenWhereTheyAreEachFrame) {
  engine::MeshRenderer& bus = Add("bus", PrimitiveMesh::Box, red, false, {1, 0, 0});
  engine::SceneObject& body = engine.CreateObject("body");
  bus.transform().SetParent(&body.transform(), false);
  list.Collect(engine.world());
  body.transform().localPosition = {0, 0, 10};
  list.Collect(engine.world());
  EXPECT_EQ(Where(list.dynamicBatches()[0], 0), glm::vec3(1, 0, 10));
}

TEST_F(DrawListTest, StaticMatricesAreKeptUntilTheStaticSetChanges) {
  engine::MeshRenderer& kerb = Add("kerb", PrimitiveMesh::Box, grey, true, {5, 0, 0});
  Add("bus", PrimitiveMesh::Box, grey, false);
  list.Collect(engine.world());
  EXPECT_TRUE(list.staticChanged());
  ASSERT_EQ(list.staticBatches().size(), 1u);
  EXPECT_EQ(list.dynamicBatches().size(), 1u);  // same mesh and material, but not static: its own batch

  // Static means it never moves: the cached matrix stands and nothing is uploaded again.
  kerb.transform().localPosition = {6, 0, 0};
  list.Collect(engine.world());
  EXPECT_FALSE(list.staticChanged());
  EXPECT_EQ(Where(list.staticBatches()[0], 0), glm::vec3(5, 0, 0));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  engine::MeshRenderer* lamp = nullptr;
  const Change changes[] = {
      {"one added", [&] { lamp = &Add("lamp", PrimitiveMesh::Cylinder, red, true, {0, 3, 0}); }},
      {"one re-materialled", [&] { lamp->material = grey; }},
      {"one re-meshed", [&] { lamp->mesh = PrimitiveMesh::Sphere; }},
      {"one disabled", [&] { lamp->SetEnabled(false); }},
      {"one destroyed", [&] { engine.Destroy(kerb.object()); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    list.Collect(engine.world());
    EXPECT_TRUE(list.staticChanged());
    list.Collect(engine.world());
    EXPECT_FALSE(list.staticChanged());
  }
  EXPECT_TRUE(list.staticBatches().empty());
}

// A renderer made where a destroyed one lived must not inherit its cached matrix.
TEST_F(DrawListTest, AStaticRendererReplacedInAFrameIsTakenAfresh) {
  for (int round = 0; round < 20; ++round) {
    const glm::vec3 at{static_cast<float>(round), 0, 0};
    Add("block", PrimitiveMesh::Box, grey, true, at);
    list.Collect(engine.world());
    ASSERT_EQ(list.staticBatches().size(), 1u);
    ASSERT_EQ(Where(list.staticBatches()[0], 0), at) << "round " << round;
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
  const std::vector<engine::Camera*> expected{rear, main, hud, overlay};
  EXPECT_EQ(list.cameras(), expected);
  ASSERT_EQ(list.shownTextures().count("RearView"), 1u);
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
  EXPECT_EQ(b.material->color.g, 1.0f);
  ASSERT_EQ(b.matrices.size(), 2u) << "one piece per segment";
  EXPECT_NEAR(glm::distance(Where(b, 0), glm::vec3(0, 0.08f, 5)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(Where(b, 1), glm::vec3(5, 0.08f, 10)), 0, 1e-4);
  // The second piece turns to run along +x: its length axis is world x, a width past each end.
  EXPECT_NEAR(glm::length(glm::vec3(b.matrices[1] * glm::vec4(0, 0, 1, 0))), 11.0f, 1e-3);
  EXPECT_NEAR(std::fabs((b.matrices[1] * glm::vec4(0, 0, 1, 0)).x), 11.0f, 1e-3);
}

}  // namespace
