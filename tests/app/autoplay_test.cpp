// The autopilot plays whole rides headless through the real scenes: in every
// city it parks in the bay, keeps the signals and pays what the result screen
// computes; a ride that overruns is given up and the next one still starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/data/MainDataManager.h"
#include "game/ride/RideResult.h"

namespace fs = std::filesystem;

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("busride-autoplay-" + std::to_string(std::random_device{}()));
    engine::EngineConfig config;
    config.dataFolder = dir_;
    config.seed = 7;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().SetConsole(false);
    assets_ = content::MakeGameAssets();
    content::RegisterContent(*engine_, *assets_);
    ASSERT_TRUE(engine_->scenes().LoadSceneNow("UI_Scene"));
    engine_->Advance(0.2, 1.0 / 60.0);  // the data store loads the save
    ASSERT_NE(game::MainDataManager::instance, nullptr);
    autoplay_ = std::make_unique<app::Autoplay>(*engine_, [this] { engine_->Step(1.0 / 60.0); return true; }, out_);
  }
  void TearDown() override {
    autoplay_.reset();
    engine_.reset();
    fs::remove_all(dir_);
  }
  int Coins() const { return game::MainDataManager::instance->mainDataModel.playerDataModel.coins; }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<content::GameAssets> assets_;
  std::unique_ptr<app::Autoplay> autoplay_;
  std::ostringstream out_;
};

class AutoplayCity : public AutoplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayCity, ParksInTheBayKeepsTheSignalsAndIsPaidTheResult) {
  const int city = GetParam();
  const int before = Coins();
  const app::AutoplaySummary sum = autoplay_->Run(1, city);
  ASSERT_EQ(sum.each.size(), 1u);
  const game::AutopilotRide& ride = sum.each.front();
  ASSERT_TRUE(ride.completed) << out_.str();
  EXPECT_EQ(ride.city, content::CityNames()[static_cast<size_t>(city)]);
  EXPECT_FALSE(ride.source.empty());
  EXPECT_FALSE(ride.destination.empty());
  EXPECT_GE(ride.distance, 6) << "routes are 600 m or more";
  EXPECT_EQ(ride.timeLimit, ride.distance * 20);
  EXPECT_EQ(ride.stats.trafficDisobey, 0) << "no red light run";
  EXPECT_EQ(ride.stats.crash, 0);
  EXPECT_EQ(ride.stats.towCount, 0);
  EXPECT_EQ(ride.net, game::ComputeRideResult(ride.stats, assets_->fineData).net);
  EXPECT_EQ(Coins() - before, ride.net);
  EXPECT_NE(out_.str().find("ride 1: " + ride.city + " | "), std::string::npos) << out_.str();
  EXPECT_NE(engine_->Find("DashboardView"), nullptr) << "home on the dashboard after the result";
}

INSTANTIATE_TEST_SUITE_P(EveryCity, AutoplayCity, ::testing::Range(0, 10));

TEST_F(AutoplayTest, AnOverrunRideIsGivenUpAndTheNextStartsFromThePauseScreen) {
  autoplay_->abandonAfter = 0.05;  // a few seconds of a ride
  const int before = Coins();
  app::AutoplaySummary sum = autoplay_->Run(1);
  ASSERT_EQ(sum.each.size(), 1u);
  EXPECT_FALSE(sum.each[0].completed);
  EXPECT_NE(sum.each[0].reason.find("time limit"), std::string::npos) << sum.each[0].reason;
  EXPECT_NE(out_.str().find("| abandoned: not parked within"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("autoplay: 1 rides, 0 completed"), std::string::npos) << out_.str();
  EXPECT_EQ(Coins(), before) << "nothing is paid for a ride given up";

  autoplay_->abandonAfter = 3;
  sum = autoplay_->Run(1, 1);
  ASSERT_EQ(sum.each.size(), 1u);
  EXPECT_TRUE(sum.each[0].completed) << out_.str();
  EXPECT_EQ(sum.each[0].city, content::CityNames()[1]);
}

}  // namespace

// With the only owned bus worn below 30 % the autopilot repairs it through bus selection's
// warning and the garage's repair tab before it rides; without the coins it gives up saying so.
TEST_F(AutoplayTest, RepairsAWornBusInTheGarageWhenTheCoinsAllowThenRides) {
  auto& store = *game::MainDataManager::instance;
  store.mainDataModel.busCustomizationData[0].busHealth = 29;
  store.mainDataModel.playerDataModel.coins = 700;  // a repair costs 710
  store.SaveData(store.mainDataModel);
  app::AutoplaySummary sum = autoplay_->Run(1);
  ASSERT_EQ(sum.each.size(), 1u);
  EXPECT_FALSE(sum.each[0].completed);
  EXPECT_NE(sum.each[0].reason.find("do not cover a repair"), std::string::npos) << sum.each[0].reason;
  EXPECT_EQ(store.mainDataModel.busCustomizationData[0].busHealth, 29);

  store.mainDataModel.playerDataModel.coins = 5000;
  store.SaveData(store.mainDataModel);
  sum = autoplay_->Run(1);
  ASSERT_EQ(sum.each.size(), 1u);
  ASSERT_TRUE(sum.each[0].completed) << out_.str();
  EXPECT_EQ(sum.each[0].stats.crash, 0);
  EXPECT_EQ(store.mainDataModel.busCustomizationData[0].busHealth, 100);
  EXPECT_EQ(Coins(), 5000 - 710 + sum.each[0].net);
}
