// Keeps the settings mirror in step with the save file: fills it when
// created, and on every save from the settings screen updates both.
#pragma once

#include "engine/core/Component.h"
#include "game/data/SettingsFormat.h"
#include "game/data/SettingsScritables.h"

namespace game {

class SetteingsModel : public engine::Component {
 public:
  SettingsFormat settingData;
  SettingsScritables* settingsScritables = nullptr;  // the shared mirror

  // Reads the settings from the save file (without touching the store's records) into the mirror.
  SettingsFormat LoadData();
  // Takes new settings into the mirror and the save file.
  void SaveData(const SettingsFormat& settings);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Mirror(const SettingsFormat& s);
};

}  // namespace game
