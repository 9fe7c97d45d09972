/*
 * Turns the ride's statistics into coins and pays them out when the result screen opens.
 * EnterState pulls the statistics through GetActStats, ShowResult passes them with the fine tuning
 * to ComputeRideResult, writes the lines to the labels and adds the net to the balance. Each entry
 * that gets statistics pays again, so the screen must be entered once per ride.
 */
#include "game/ride/RideCompletedView.h"

#include <cstdlib>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/CoinCountUp.h"
#include "game/ride/DistanceText.h"
#include "game/ride/RideResult.h"

namespace game {
namespace {

std::string StatsJson(const RideStats& s) {
  // An ordered_json keeps the keys in the order they are added, so the log line reads the same way
  // every time.
  nlohmann::ordered_json j;
  j["time"] = s.time;
  j["trafficObey"] = s.trafficObey;
  j["trafficDisobey"] = s.trafficDisobey;
  j["towCount"] = s.towCount;
  j["crash"] = s.crash;
  return j.dump();
}

void Show(engine::Label* label, int amount) {
  if (label) label->text = std::to_string(amount);
}

}  // namespace

void RideCompletedView::EnterState() {
  object().SetActive(true);
  if (!GetActStats.HasListeners()) {
    // The hub is part of every ride scene; without it there is nothing to pay.
    engine().log().Error("Drovan ride result without ride statistics");
  } else {
    ShowResult(GetActStats.Raise());
  }
  // Runs even when no statistics came and nothing was paid.
  if (NativeCallManager::instance) NativeCallManager::instance->ShowFullAd(pageID);
}

void RideCompletedView::ExitState() { object().SetActive(false); }

void RideCompletedView::ShowResult(const RideStats& stats) {
  // Stands in when no fine asset is set, so the code below can read fines without checking for
  // null.
  static const FineData kNoFines{};
  const FineData& fines = GetFineData ? *GetFineData : kNoFines;
  engine::Log& log = engine().log();
  shownStats = stats;
  log.Info("Drovan Stats: " + StatsJson(stats));
  const RideResult r = ComputeRideResult(stats, fines);
  log.Info(fmt::format("Drovan Stats Add: {}", r.baseAdd));
  log.Info(fmt::format("Drovan Stats deducted: {}", r.baseDeduct));

  Show(onTimeBonus, r.onTimeBonus);
  Show(delayFine, r.delayFine);
  Show(trafficFine, r.trafficFine);
  Show(towFine, r.towFine);
  Show(crashFine, r.crashFine);
  Show(rideIncome, r.rideIncome);
  Show(trafficAbides, r.trafficAbides);

  // Takes the net, fines already taken off, and not r.add.
  addCoins = r.net;
  deductCoins = r.deduct;
  log.Info(fmt::format("Drovan Stats Total: {}", r.net));
  Show(totalIncome, r.net);
  // A net of exactly 0 counts as profit.
  if (profitLossText) profitLossText->text = r.IsLoss() ? "TOTAL LOSS:" : "TOTAL PROFIT:";
  if (totalIncome) totalIncome->color = r.IsLoss() ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};

  // The balance counts up from what it was before the ride's pay arrived.
  if (MainDataManager::instance) {
    ShowCoins(newBalance, MainDataManager::instance->mainDataModel.playerDataModel.coins, false);
    MainDataManager::instance->AddCoins(r.net);
  }
  if (rideDistance) rideDistance->text = DistanceText(fines.distance);
  if (rideTimeLeft) {
    // The sign only picks the word, so the digits come from the absolute value: -75 shows as "1:15
    // over", and 0 as "0:00 left".
    const int s = std::abs(stats.time);
    rideTimeLeft->text = fmt::format("{}:{:02} {}", s / 60, s % 60, stats.time >= 0 ? "left" : "over");
  }
  // Has to come after AddCoins, as it reads the balance anew to get the figure with the net
  // included.
  if (MainDataManager::instance) ShowCoins(newBalance, MainDataManager::instance->mainDataModel.playerDataModel.coins);
}

}  // namespace game
