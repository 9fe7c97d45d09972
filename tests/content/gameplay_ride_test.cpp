// A whole ride in the city: accept the route, stand the bus in the
// destination's parking zone, and the result screen pays the net.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"
#include "game/ride/RideCompletedView.h"
#include "game/ride/RouteGenerator.h"
#include "game/ride/RouteSelectionView.h"

namespace fs = std::filesystem;

TEST(GamePlayRide, ParkingInTheDestinationBayEndsTheRideAndPaysTheNet) {
  const fs::path dir = fs::temp_directory_path() / ("busride-ride-" + std::to_string(std::random_device{}()));
  {
    // The inner block destroys the engine before the data folder is removed at the end.
    engine::EngineConfig config;
    config.dataFolder = dir;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    // The menu scene comes first because the player's data is read through MainDataManager before
    // the ride scene is loaded.
    ASSERT_TRUE(e.scenes().LoadSceneNow("UI_Scene"));
    e.Advance(0.2, 0.02);
    const int before = game::MainDataManager::instance->mainDataModel.playerDataModel.coins;
    ASSERT_TRUE(e.scenes().LoadSceneNow("GamePlay"));
    e.Advance(0.5, 0.02);

    game::RouteGenerator* route = nullptr;
    game::RouteSelectionView* routeScreen = nullptr;
    game::RideCompletedView* result = nullptr;
    // The scan also finds components on switched-off objects: the result screen is found here
    // although it is still hidden after the route is accepted.
    for (engine::SceneObject* o : e.world().Objects()) {
      if (auto* r = o->GetComponent<game::RouteGenerator>()) route = r;
      if (auto* v = o->GetComponent<game::RouteSelectionView>()) routeScreen = v;
      if (auto* v = o->GetComponent<game::RideCompletedView>()) result = v;
    }
    ASSERT_TRUE(route && routeScreen && result);
    routeScreen->AcceptRoute();
    e.Advance(0.5, 0.02);
    // Proves the screen is closed beforehand, so its opening later comes from the parking.
    EXPECT_FALSE(result->object().activeInHierarchy());

    // Stand the bus in the bay, lengthwise in the zone.
    engine::Transform* stop = route->destinationPoints.at(static_cast<size_t>(route->destinationPoint));
    const auto* zone = stop->object().Find("parkingZone")->GetComponent<engine::BoxCollider>();
    engine::SceneObject* bus = e.Find("PlayerBus");
    ASSERT_NE(bus, nullptr);
    // The bus points along z at yaw 0, so a zone longer in x needs a quarter turn: 14 by 4 gives
    // 90 degrees, 4 by 14 gives 0.
    const float yaw = zone->size.x > zone->size.z ? 90.0f : 0.0f;
    bus->transform().SetPositionAndRotation(stop->position() + glm::vec3(0, 0.05f, 0), engine::EulerToQuat({0, yaw, 0}));
    // Clears any speed left from before the move, which could carry the bus out of the zone.
    bus->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 0});
    // Six seconds in steps of 0.02 are 300 steps, twice the 3 s of parking needed.
    e.Advance(6, 0.02);

    ASSERT_TRUE(result->object().activeInHierarchy()) << "parked for 3 s: the result screen opens";
    const int after = game::MainDataManager::instance->mainDataModel.playerDataModel.coins;
    EXPECT_GT(after, before) << "an on-time ride with no fines earns coins";
    // The label must hold the bare number of coins actually added, with no sign or unit.
    EXPECT_EQ(result->totalIncome->text, std::to_string(after - before));
  }
  fs::remove_all(dir);
}
