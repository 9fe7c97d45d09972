// The ride timer: counts the route's time limit down once a second, warns once when it
// runs out, then counts the overtime up; hands the signed result to the ride statistics.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/FineData.h"

namespace engine {
class Label;
}

namespace game {

class Timer : public engine::Component {
 public:
  engine::Label* timerText = nullptr;
  const FineData* GetFineData = nullptr;
  int maxSeconds = 10;   // the ride's time limit; replaced when the timer is started
  int currentTime = 0;   // seconds left while counting down, seconds over while counting up
  int mins = 0;
  int secs = 0;
  bool isRunning = false;
  bool isTimeUp = false;

  // Handler of RouteSelectionView::UpdateTime: sets the limit and starts the countdown.
  void GetTimerStarted(int seconds);
  // Handler of ControllManager::GetTimer: stops and returns seconds left, or minus the seconds over.
  int RideOver();
  // Handler of PauseView::GetTime: the text now shown.
  std::string GetCurrentTime() const;

  void StartBackwardTimer();
  void StartForwardTimer();
  void StopTimer();
  void ResetTimer();
  void UpdateTimeUI();

  void OnEnable() override;
  void OnDisable() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::Routine Countdown();
  engine::Routine CountUp();
};

// The clock text "0:MM:SS" for a count of seconds; minutes never roll into hours.
std::string FormatClock(int seconds);

}  // namespace game
