/*
 * Turns game events into the pictures and texts of an instrument cluster. While the view is
 * enabled, values raised on the channels of the bus, blinkers, navigation and controls go through
 * small lambdas straight to setters that write one widget each. The clock has no channel and is
 * polled on physics steps instead. Widgets are optional: a setter whose pointer is null does
 * nothing, so a design may leave parts out.
 */
#include "game/driving/InstrumentalClusterView.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/driving/BusController.h"
#include "game/driving/ControllManager.h"
#include "game/driving/SideBlinkers.h"
#include "game/ride/DistanceText.h"
#include "game/ride/NavigationManager.h"

namespace game {
namespace {

void SetTellTale(engine::Toggle* toggle, bool on) {
  if (toggle) toggle->SetIsOn(on);
}

}  // namespace

// Maps 0..23 hours onto 12, 1..11: hour 0 gives "12:05 AM", 12 gives "12:05 PM" and 13 gives
// "01:05 PM". The remainder alone would show noon and midnight as 00.
std::string FormatClock(const std::tm& time) {
  const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d %s", hour, time.tm_min % 60, time.tm_hour < 12 ? "AM" : "PM");
  return text;
}

// localtime_r fills the caller's own struct, so the result does not sit in a buffer shared with
// other callers, as it would with localtime.
std::tm InstrumentalClusterView::SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Each subscription is keyed by this and its lambda captures this, so every Add here needs its
// matching Remove in OnDisable; a leftover one would keep writing to a disabled or destroyed view.
void InstrumentalClusterView::OnEnable() {
  SideBlinkers::GetLeftIndicator.Add(this, [this](bool on) { LeftIndicator(on); });
  SideBlinkers::GetRightIndicator.Add(this, [this](bool on) { RightIndicator(on); });
  SideBlinkers::GetToggleHazard.Add(this, [this](bool on) { HazardLight(on); });
  BusController::CrashCounter.Add(this, [this](int c) { CrashCount(c); });
  NavigationManager::GetDistanceupdate.Add(this, [this](int d) { UpdateDistance(d); });
  ControllManager::TurnOnHeadLights.Add(this, [this](bool on) { PassLight(on); });
  ControllManager::GetCruiseControl.Add(this, [this](bool on) { CruiseControll(on); });
}

void InstrumentalClusterView::OnDisable() {
  SideBlinkers::GetLeftIndicator.Remove(this);
  SideBlinkers::GetRightIndicator.Remove(this);
  SideBlinkers::GetToggleHazard.Remove(this);
  BusController::CrashCounter.Remove(this);
  NavigationManager::GetDistanceupdate.Remove(this);
  ControllManager::TurnOnHeadLights.Remove(this);
  ControllManager::GetCruiseControl.Remove(this);
}

void InstrumentalClusterView::OnPhysicsStep() {
  // The localTime test matters because calling an empty std::function throws.
  if (timeText && localTime) timeText->text = FormatClock(localTime());
}

void InstrumentalClusterView::CrashCount(int count) {
  if (crashesUI) crashesUI->text = std::to_string(count);
}

void InstrumentalClusterView::UpdateDistance(int distance) {
  // Negative distances are shown as zero.
  if (distanceText) distanceText->text = DistanceText(std::max(0, distance));
}

void InstrumentalClusterView::LeftIndicator(bool status) {
  if (leftIndicator) leftIndicator->color = status ? activeColor : inActiveColor;
}

void InstrumentalClusterView::RightIndicator(bool status) {
  if (rightIndicator) rightIndicator->color = status ? activeColor : inActiveColor;
}

void InstrumentalClusterView::HazardLight(bool pass) { SetTellTale(hazardLight, pass); }
void InstrumentalClusterView::PassLight(bool pass) { SetTellTale(passLight, pass); }
void InstrumentalClusterView::CruiseControll(bool pass) { SetTellTale(cruiseControll, pass); }

}  // namespace game
