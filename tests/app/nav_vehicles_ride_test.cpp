// The navigation-mesh vehicles in a whole ride among the traffic: the
// autopilot's bus completes it, and no van or car of theirs ever has the bus
// or a traffic car through its body.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include <glm/geometric.hpp>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "content/TrafficCars.h"
#include "content/scenes/RideNavVehicles.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"
#include "game/data/MainDataManager.h"

namespace fs = std::filesystem;

namespace {

struct Watch {
  int frames = 0;           // frames with the vehicles in the ride
  int throughBody = 0;      // frames where something solid stood inside a vehicle's body
  std::string first;        // the first such find
  float travelled = 0;      // metres driven by the vehicles together
};

// Looks along each vehicle's middle, front to back, for the bus or a car inside its body.
void Check(engine::Engine& e, Watch& w, std::vector<glm::vec3>& last) {
  engine::SceneObject* root = e.Find("NavVehicles");
  if (!root) {
    last.clear();
    return;
  }
  engine::PhysicsLayers& layers = e.physics().layers();
  const engine::LayerMask solid = engine::LayerMask::Of({layers.FindLayer(content::kTrafficCarLayer), layers.FindLayer("Player"),
                                                        layers.FindLayer("PlayerShell"), layers.FindLayer(content::kNavVehicleLayer)});
  std::vector<glm::vec3> now;
  for (engine::Transform* child : root->transform().children()) {
    engine::SceneObject& v = child->object();
    const auto* shell = v.GetComponent<engine::BoxCollider>();
    if (!shell) continue;
    now.push_back(v.transform().position());
    const float reach = shell->size.z * 0.5f - 0.8f;
    for (float along : {-reach, 0.0f, reach}) {
      const glm::vec3 p = v.transform().TransformPoint(shell->center + glm::vec3(0, 0, along));
      for (engine::Collider* c : e.physics().OverlapSphere(p, 0.5f, solid)) {
        if (&c->object() == &v || c->object().transform().IsChildOf(v.transform())) continue;
        if (w.throughBody++ == 0) w.first = c->object().name() + " inside " + v.name();
      }
    }
  }
  if (now.size() == last.size())
    for (size_t i = 0; i < now.size(); ++i) w.travelled += glm::distance(now[i], last[i]);
  last = now;
  ++w.frames;
}

TEST(NavVehiclesRide, AmongFortyCarsTheBusCompletesItsRideAndNothingPassesThroughAVehicle) {
  const fs::path dir = fs::temp_directory_path() / ("busride-navride-" + std::to_string(std::random_device{}()));
  {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 7;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    assets->trafficCars = 40;
    content::RegisterContent(e, *assets);
    ASSERT_TRUE(e.scenes().LoadSceneNow("UI_Scene"));
    e.Advance(0.2, 1.0 / 60.0);
    ASSERT_NE(game::MainDataManager::instance, nullptr);
    Watch watch;
    std::vector<glm::vec3> last;
    std::ostringstream out;
    app::Autoplay autoplay(e, [&] {
      e.Step(1.0 / 60.0);
      Check(e, watch, last);
      return true;
    }, out);
    const app::AutoplaySummary sum = autoplay.Run(1, 3);
    ASSERT_EQ(sum.each.size(), 1u);
    EXPECT_TRUE(sum.each.front().completed) << out.str();
    EXPECT_GT(watch.frames, 60 * 60) << "a ride of a minute or more";
    EXPECT_GT(watch.travelled, 500.0f) << "the vehicles drove";
    EXPECT_EQ(watch.throughBody, 0) << watch.first;
  }
  fs::remove_all(dir);
}

}  // namespace
