// The ride's cameras in every city: the first frame after the route is taken shows the bus
// close up from behind, the aerial camera frames it from above and behind and nothing
// solid stands between it and the bus, also after a tow moves the bus far away.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include <glm/geometric.hpp>

#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/services/Log.h"
#include "game/driving/ControllManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraObstacleAvoider.h"
#include "game/ride/RouteSelectionView.h"

namespace {

namespace fs = std::filesystem;

// Where a world point falls in a camera's picture: x and y in -1..1 inside the frame.
struct Seen {
  glm::vec2 at{9.0f};
  float distance = 0;
  bool inFrame() const { return std::fabs(at.x) < 0.9f && std::fabs(at.y) < 0.9f; }
};

Seen Look(const engine::Camera& camera, glm::vec3 point, float aspect) {
  const engine::Transform& t = camera.transform();
  const glm::vec3 local = t.InverseTransformDirection(point - t.position());
  Seen s;
  s.distance = glm::length(point - t.position());
  if (local.z <= 0.1f) return s;
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView * 0.5f));
  s.at = {local.x / local.z / (tanHalf * aspect), local.y / local.z / tanHalf};
  return s;
}

class RideCameras : public ::testing::TestWithParam<int> {};

TEST_P(RideCameras, TheBusIsInViewFromTheFirstFrameAndFromAbove) {
  const auto& cities = content::CityNames();
  const std::string city = cities[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(city);
  const fs::path dir = fs::temp_directory_path() / ("busride-cameras-" + std::to_string(std::random_device{}()));
  {
    engine::EngineConfig config;
    config.dataFolder = dir;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    ASSERT_TRUE(e.scenes().LoadSceneNow("UI_Scene"));
    e.Advance(0.1, 0.02);
    assets->selectedBus.cityName = city;
    ASSERT_TRUE(e.scenes().LoadSceneNow("GamePlay"));
    e.Advance(0.1, 0.02);
    engine::SceneObject* bus = e.Find("PlayerBus");
    ASSERT_NE(bus, nullptr);
    auto* cameras = e.Find("CameraRig")->GetComponent<game::CameraManager>();
    ASSERT_NE(cameras, nullptr);
    engine::Camera* driver = cameras->m_DriverCamera;
    engine::Camera* aerial = cameras->m_ArialCamera;
    auto* hub = e.Find("ControllManager")->GetComponent<game::ControllManager>();
    auto* avoider = aerial->GetComponent<game::CameraObstacleAvoider>();
    ASSERT_TRUE(driver && aerial && hub && avoider);
    const float aspect = 16.0f / 9.0f;
    auto busPoint = [&] { return bus->transform().TransformPoint({0, 1.5f, 0}); };

    // The first frame after the route is taken: the bus, near, from behind.
    for (engine::SceneObject* o : e.world().Objects())
      if (auto* v = o->GetComponent<game::RouteSelectionView>()) v->AcceptRoute();
    e.Step(0.02);
    const Seen first = Look(*driver, busPoint(), aspect);
    EXPECT_TRUE(first.inFrame()) << first.at.x << ", " << first.at.y;
    EXPECT_LT(first.distance, 25);
    EXPECT_GT(first.distance, 8);
    EXPECT_LT(glm::dot(driver->transform().position() - bus->transform().position(), bus->transform().forward()), 0)
        << "behind the bus";

    // Two taps of the camera button: the aerial view.
    hub->CameraSwitch();
    hub->CameraSwitch();
    e.Advance(1.0, 0.02);
    ASSERT_TRUE(aerial->object().activeInHierarchy());
    auto checkAerial = [&](const char* when) {
      SCOPED_TRACE(when);
      const Seen s = Look(*aerial, busPoint(), aspect);
      EXPECT_TRUE(s.inFrame()) << s.at.x << ", " << s.at.y;
      const glm::vec3 eye = aerial->transform().position();
      EXPECT_GT(eye.y - bus->transform().position().y, 20) << "from above";
      EXPECT_LT(glm::dot(eye - bus->transform().position(), bus->transform().forward()), 0) << "from behind";
      // Whatever solid stands in the line of sight has been made see-through.
      const glm::vec3 to = busPoint() - eye;
      for (const engine::RaycastHit& hit : e.physics().RaycastAll(eye, to, glm::length(to) - 3.0f)) {
        if (!hit.collider || !hit.collider->object().CompareTag("Crashables")) continue;
        auto* r = hit.collider->object().GetComponent<engine::MeshRenderer>();
        if (r) {
          EXPECT_EQ(r->material, avoider->transparentmat) << hit.collider->object().name();
        }
      }
    };
    checkAerial("at the start");
    hub->TowBus();  // the bus jumps to the nearest road marker
    e.Advance(1.0, 0.02);
    checkAerial("after a tow");
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryCity, RideCameras, ::testing::Range(0, 10));

}  // namespace
