/*
 * Keeps three copies of the settings in line: settingData, the shared mirror and the store.
 * Loading copies from the store outwards, while a SaveSettings event runs the other way, ending
 * with the store. The listener lives between enable and disable, with this object as its key.
 */
#include "game/data/SetteingsModel.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/data/MainDataManager.h"
#include "game/menus/SettingsView.h"

namespace game {

void SetteingsModel::OnCreate() { LoadData(); }

void SetteingsModel::OnEnable() {
  SettingsView::SaveSettings.Add(this, [this](const SettingsFormat& s) { SaveData(s); });
}

void SetteingsModel::OnDisable() { SettingsView::SaveSettings.Remove(this); }

void SetteingsModel::Mirror(const SettingsFormat& s) {
  if (!settingsScritables) return;
  settingsScritables->music = s.musicPercent;
  settingsScritables->sound = s.soundPercent;
  settingsScritables->controls = s.controls;
  settingsScritables->graphics = s.graphics;
}

SettingsFormat SetteingsModel::LoadData() {
  // Without a store the last settingData is returned and the mirror stays as it was.
  if (!MainDataManager::instance) {
    engine().log().Warning("Drovan settings read before the data store started");
    return settingData;
  }
  settingData = MainDataManager::instance->LoadData().settingsData;
  Mirror(settingData);
  return settingData;
}

void SetteingsModel::SaveData(const SettingsFormat& settings) {
  settingData = settings;
  Mirror(settings);
  if (MainDataManager::instance) MainDataManager::instance->SaveSettings(settings);
}

}  // namespace game
