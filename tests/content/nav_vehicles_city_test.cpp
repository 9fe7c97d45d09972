// Every ride city puts its navigation-mesh vans and cars on blocks with no
// bus bay, and in a ride they drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include <glm/geometric.hpp>

#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "content/scenes/RideNavVehicles.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/ride/RouteSelectionView.h"
#include "game/traffic/AIVehicleNavMeshController.h"
#include "game/traffic/AIWaypointNavigator.h"

namespace fs = std::filesystem;

namespace {

// The parameter is an index into CityNames, so each city runs and fails as a test of its own.
class NavVehiclesCity : public ::testing::TestWithParam<int> {};

TEST_P(NavVehiclesCity, VansAndCarsDriveOnBlocksClearOfTheBusBays) {
  const std::string name = content::CityNames()[static_cast<size_t>(GetParam())];
  const content::CityLayout city = content::MakeCityLayout(name);
  // Collects the street segments that have a bay; a segment with several appears once.
  std::set<int> bays;
  for (const auto* list : {&city.sources, &city.destinations})
    for (const content::BusBay& b : *list) bays.insert(b.segment);
  const auto loops = content::BayFreeBlockLoops(city);
  ASSERT_GE(loops.size(), 4u) << name;
  for (const content::BlockLoop& loop : loops) {
    // Each loop consists of four lanes, and one lane on a segment with a bay is enough to rule out
    // the whole loop.
    ASSERT_EQ(loop.lanes.size(), 4u);
    for (int lane : loop.lanes) EXPECT_EQ(bays.count(city.lanes[static_cast<size_t>(lane)].segment), 0u);
  }

  const fs::path dir = fs::temp_directory_path() / ("busride-navcity-" + std::to_string(std::random_device{}()));
  {
    engine::EngineConfig config;
    config.dataFolder = dir;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    assets->selectedBus.cityName = name;
    content::RegisterContent(e, *assets);
    ASSERT_TRUE(e.scenes().LoadSceneNow("GamePlay"));
    e.Advance(0.5, 1.0 / 60.0);
    for (engine::SceneObject* o : e.world().Objects())
      if (auto* v = o->GetComponent<game::RouteSelectionView>()) v->AcceptRoute();
    int vans = 0, cars = 0;
    std::vector<std::pair<engine::SceneObject*, glm::vec3>> start;
    for (engine::SceneObject* o : e.world().Objects()) {
      // The order matters: an object with both components counts as a van only, and anything with
      // neither is skipped and not tracked.
      if (o->GetComponent<game::AIVehicleNavMeshController>()) ++vans;
      else if (o->GetComponent<game::AIWaypointNavigator>()) ++cars;
      else continue;
      // Positions are noted after the route is accepted, so the distance below covers just the ten
      // seconds that follow.
      start.emplace_back(o, o->transform().position());
    }
    EXPECT_EQ(vans, 2);
    EXPECT_EQ(cars, 2);
    e.Advance(10, 1.0 / 60.0);
    // This is the straight line from the starting point, not the distance driven, so a vehicle
    // that circles back close to its start would fail.
    for (const auto& [o, at] : start)
      EXPECT_GT(glm::distance(o->transform().position(), at), 20.0f) << o->name() << " in " << name;
  }
  fs::remove_all(dir);
}

// The upper end is excluded, giving indexes 0 to 9. A city added beyond the tenth is not covered
// until this range grows.
INSTANTIATE_TEST_SUITE_P(EveryCity, NavVehiclesCity, ::testing::Range(0, 10));

}  // namespace
