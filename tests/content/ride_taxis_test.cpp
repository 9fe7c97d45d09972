// The ride city's taxis: with traffic on, the rank puts its taxis on the
// street one after another and they drive fares across the city; with
// traffic off there are none.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <glm/geometric.hpp>

#include "content/GameAssets.h"
#include "content/scenes/RideTaxis.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/TaxiScript.h"
#include "game/traffic/carspawnerscript.h"

namespace fs = std::filesystem;

namespace {

// Starts a full engine on a throwaway data folder, loads UI_Scene, lets it run for 0.2 seconds and
// then loads GamePlay, so each test begins in the running city. The tests differ in the car count
// given to the constructor, which is put into the assets before the content is registered. From
// there they advance simulated time and look at what Taxis() finds. It gathers borrowed pointers
// to active taxis, so a list taken before an Advance may be out of date after it.
struct Ride {
  explicit Ride(int cars) : dir(fs::temp_directory_path() / ("busride-taxis-" + std::to_string(std::random_device{}()))) {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 7;
    e = std::make_unique<engine::Engine>(config);
    e->log().SetConsole(false);
    assets = content::MakeGameAssets();
    assets->trafficCars = cars;
    content::RegisterContent(*e, *assets);
    EXPECT_TRUE(e->scenes().LoadSceneNow("UI_Scene"));
    e->Advance(0.2, 0.02);
    EXPECT_TRUE(e->scenes().LoadSceneNow("GamePlay"));
  }
  ~Ride() {
    // The engine goes first, while the assets it was registered with still exist; by member order
    // alone, assets would be destroyed before it.
    e.reset();
    fs::remove_all(dir);
  }
  std::vector<game::TaxiScript*> Taxis() const {
    std::vector<game::TaxiScript*> out;
    for (engine::SceneObject* o : e->world().Objects())
      if (auto* t = o->GetComponent<game::TaxiScript>(); t && o->activeInHierarchy()) out.push_back(t);
    return out;
  }
  fs::path dir;
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<content::GameAssets> assets;
};

}  // namespace

TEST(RideTaxis, TheRankSendsItsTaxisOutOnFaresAcrossTheCity) {
  Ride ride(40);
  engine::SceneObject* rank = ride.e->Find("TaxiRank");
  ASSERT_NE(rank, nullptr);
  const glm::vec3 rankAt = rank->transform().position();
  ride.e->Advance(5, 0.02);
  ASSERT_EQ(ride.Taxis().size(), 1u) << "the first taxi at once";
  // With the 5 seconds above this makes 240, the four minutes named below.
  ride.e->Advance(235, 0.02);
  const std::vector<game::TaxiScript*> taxis = ride.Taxis();
  ASSERT_EQ(taxis.size(), static_cast<size_t>(content::kRankTaxis));
  // Summed over all taxis: one finished fare anywhere is enough, since the others may still be on
  // their first.
  int trips = 0;
  for (const game::TaxiScript* t : taxis) {
    SCOPED_TRACE(t->object().name());
    const auto* car = t->GetComponent<game::CarAIController>();
    EXPECT_TRUE(car->taxiMode);
    EXPECT_GT(t->bestRoute.size(), 1u) << "on a fare's route";
    EXPECT_GT(glm::distance(t->transform().position(), rankAt), 20) << "gone from the rank";
    trips += t->trips();
  }
  EXPECT_GE(trips, 1) << "a fare set down within four minutes";
  EXPECT_EQ(rank->GetComponent<game::carspawnerscript>()->spawned(), content::kRankTaxis);
}

TEST(RideTaxis, NoTrafficNoTaxis) {
  Ride ride(0);
  // Without cars the rank itself is absent, not merely idle.
  EXPECT_EQ(ride.e->Find("TaxiRank"), nullptr);
  ride.e->Advance(2, 0.02);
  EXPECT_TRUE(ride.Taxis().empty());
}
