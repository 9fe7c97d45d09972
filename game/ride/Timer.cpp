/*
 * Runs the ride's clock and serves it to other ride classes through three channels. A route's time
 * arrives through UpdateTime and starts Countdown; at zero that routine hands over to CountUp,
 * which reuses currentTime for the overtime, so isTimeUp tells which of the two the number means.
 * RideOver stops the clock and gives the result its sign.
 */
#include "game/ride/Timer.h"

#include <fmt/format.h>

#include "engine/ui/Label.h"
#include "game/driving/ControllManager.h"
#include "game/ride/PauseView.h"
#include "game/ride/RouteSelectionView.h"
#include "game/ride/WarningManager.h"

namespace game {

// 125 gives "0:02:05" and 3725 gives "0:62:05".
std::string FormatClock(int seconds) { return fmt::format("0:{:02}:{:02}", seconds / 60, seconds % 60); }

void Timer::OnEnable() {
  RouteSelectionView::UpdateTime.Add(this, [this](int s) { GetTimerStarted(s); });
  ControllManager::GetTimer.Add(this, [this] { return RideOver(); });
  PauseView::GetTime.Add(this, [this] { return GetCurrentTime(); });
}

void Timer::OnDisable() {
  RouteSelectionView::UpdateTime.Remove(this);
  ControllManager::GetTimer.Remove(this);
  PauseView::GetTime.Remove(this);
}

void Timer::GetTimerStarted(int seconds) {
  maxSeconds = seconds;
  currentTime = seconds;
  UpdateTimeUI();
  StartBackwardTimer();
}

int Timer::RideOver() {
  StopTimer();
  // 5 seconds left give 5; 5 seconds over give -5.
  return isTimeUp ? -currentTime : currentTime;
}

std::string Timer::GetCurrentTime() const { return timerText ? timerText->text : std::string(); }

void Timer::StartBackwardTimer() {
  // A second start while running only changes the numbers: another Countdown beside the first
  // would take two seconds off per second.
  if (isRunning) return;
  isRunning = true;
  StartRoutine(Countdown());
}

void Timer::StartForwardTimer() {
  currentTime = 0;
  StartRoutine(CountUp());
}

void Timer::StopTimer() {
  isRunning = false;
  StopAllRoutines();
}

void Timer::ResetTimer() {
  currentTime = maxSeconds;
  UpdateTimeUI();
}

void Timer::UpdateTimeUI() {
  mins = currentTime / 60;
  secs = currentTime % 60;
  if (timerText) timerText->text = FormatClock(currentTime);
}

engine::Routine Timer::Countdown() {
  while (isRunning && currentTime > 0) {
    co_await engine::WaitSeconds(1);
    --currentTime;
    UpdateTimeUI();
    if (currentTime <= 0) {
      // Sets currentTime to 0 for the overtime; isRunning is still true from the countdown, and
      // CountUp's loop depends on that.
      StartForwardTimer();
      isTimeUp = true;
      const int perSecond = GetFineData ? GetFineData->delayTime : 0;
      if (WarningManager::instance)
        WarningManager::instance->SendWarningUI(fmt::format(
            "TIME EXEECEDED <color=#FF0000> {} </color> COINS WILL BE DEDUCTED FOR EVERY SECOND", perSecond));
      co_return;
    }
  }
}

engine::Routine Timer::CountUp() {
  while (isRunning) {
    co_await engine::WaitSeconds(1);
    ++currentTime;
    UpdateTimeUI();
  }
}

bool Timer::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "currentTime") out = static_cast<double>(currentTime);
  else if (name == "isRunning") out = isRunning;
  else if (name == "isTimeUp") out = isTimeUp;
  else return Component::ReadProperty(name, out);
  return true;
}

}  // namespace game
