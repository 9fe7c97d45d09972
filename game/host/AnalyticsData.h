// The analytics event names the screens send to the host.
#pragma once

#include <string>

namespace game {

// Gives button presses their default event strings, with the screen as the prefix. The fields are
// plain mutable strings, and NativeCallManager carries one set, so a value changed there reaches
// whoever reads it from that set.
struct AnalyticsData {
  std::string dashboardSetting = "DASHBOARD_SETTING_CLICK";
  std::string dashboardGarage = "DASHBOARD_GARAGE_CLICK";
  std::string dashboardPlay = "DASHBOARD_PLAY_CLICK";
  std::string busSelectionNext = "BUS_SELECTION_NEXT_CLICK";
  std::string busSelectionHealth = "BUS_SELECTION_HEALTH_CLICK";
  std::string garageRepair = "GARAGE_REPAIR_CLICK";
  std::string pauseResume = "PAUSE_PROMPT_RESUME_CLICK";
  std::string pauseRestart = "PAUSE_PROMPT_RESTART_CLICK";
  std::string pauseHome = "PAUSE_PROMPT_HOME_CLICK";
  std::string pauseSettings = "PAUSE_PROMPT_SETTINGS_CLICK";
};

}  // namespace game
