// The ride result screen: fetches the ride's statistics, shows the coins line by line
// and pays the net (which may be negative) into the balance.
#pragma once

#include <string>

#include "game/core/Channel.h"
#include "game/core/RideStats.h"
#include "game/data/FineData.h"
#include "game/menus/UIBaseStates.h"

namespace engine {
class Label;
}

namespace game {

class RideCompletedView : public UIBaseStates {
 public:
  // Asked when the result screen opens; the hub answers with the ride's statistics.
  static inline Channel<RideStats()> GetActStats;

  engine::Label* trafficFine = nullptr;
  engine::Label* towFine = nullptr;
  engine::Label* crashFine = nullptr;
  engine::Label* rideIncome = nullptr;
  engine::Label* trafficAbides = nullptr;
  engine::Label* onTimeBonus = nullptr;
  engine::Label* delayFine = nullptr;
  engine::Label* totalIncome = nullptr;
  engine::Label* profitLossText = nullptr;
  engine::Label* rideDistance = nullptr;  // the route's length
  engine::Label* rideTimeLeft = nullptr;  // time left on the limit, or over it
  engine::Label* newBalance = nullptr;    // the coins after this ride's total
  // Left as the layout set them.
  engine::Label* fuelExpense = nullptr;
  engine::Label* bonus = nullptr;
  engine::Label* totalProfit = nullptr;
  const FineData* GetFineData = nullptr;
  std::string pageID = "RIDE_COMPLETE_PAGE";
  int addCoins = 0;     // after the computation: the net
  RideStats shownStats;  // the statistics the screen was computed from
  int deductCoins = 0;
  // The ids have no result screen of its own; it counts as part of the in-ride screens.
  UIStates stateName = UIStates::GameplayUI;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

 private:
  void ShowResult(const RideStats& stats);
};

}  // namespace game
