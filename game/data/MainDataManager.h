// The one owner of the player's saved data: loads the save file or builds a
// fresh save, writes the whole file after every change, and offers the coin
// and bus-health operations the shops and the ride result rely on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Channel.h"
#include "game/data/MainDataModel.h"
#include "game/data/SteeringConsoleModel.h"

namespace game {

class CloudSync;

class MainDataManager : public engine::Component {
 public:
  std::string fileName = "MainData.json";
  std::string folderName = "MainData";
  const SteeringConsoleModel* steeringConsoleData = nullptr;  // the steering and cluster catalog
  MainDataModel mainDataModel;
  bool isCloudNewUser = false;

  static inline MainDataManager* instance = nullptr;
  // Carries the new coin balance after AddCoins and a successful DeductCoin.
  static inline Channel<void(int)> UpdateCoinBalance;
  // The cloud copy of the save, when a games-services sync is present.
  static inline CloudSync* cloud = nullptr;

  // The records from the save file; without one, the cloud copy or a fresh save, written at once.
  MainDataModel LoadData();
  // Makes mainData the records in memory and writes the whole file.
  void SaveData(const MainDataModel& mainData);
  // Replaces the settings and writes the file.
  void SaveSettings(const SettingsFormat& settings);
  // A fresh save from the catalogs (not written); asks for the new-player gift when due.
  MainDataModel CreateData();
  std::vector<BusCustomizationData> GetBusData() const;
  std::vector<SteeringDataModel> GetSteeringData() const;
  std::vector<InstrumentalClusterModel> GetInstrumentalClusterModels() const;
  // Throws all progress away and writes a fresh save.
  void Resetdata();
  // Adds coins of any sign (saturating at the 32-bit limits), raises UpdateCoinBalance, saves.
  void AddCoins(int coins);
  // Takes cost if the balance covers it and returns 0; else returns the negative shortfall and changes nothing.
  std::int32_t DeductCoin(int cost);
  // Takes 3 health points from a bus while its health is above 0; saves in every case.
  void ReduceHealth(int busIndex);
  // Tells the host the balance and stores it under the preference "Coins".
  void UpdateCoinsToNative();
  // Asks the host for the new-player gift when both new-user flags are set.
  void AddFreeCoins();

  bool isNewUser() const { return isNewUser_; }
  // The save file's full path.
  std::filesystem::path SavePath() const;

  void OnFirstFrame() override;
  void OnDestroy() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  // The save file's records, or nothing with the reason in why.
  // The save file's records, or nothing with the reason in why (and its text, if it could be read).
  std::optional<MainDataModel> ReadSaveFile(std::string& why, std::optional<std::string>& text);
  // Renames an unreadable save or backup out of the way and logs it; false if it could not be moved.
  bool SetAside(const std::filesystem::path& file, const std::string& why);
  // The backup's records; a damaged backup is set aside and its text handed back in damaged.
  std::optional<MainDataModel> ReadBackup(std::optional<std::string>& damaged);
  // Every readable field of a damaged save over a fresh save, or nothing if it is not even JSON.
  // `which` names the copy in the log: "save" or "backup".
  std::optional<MainDataModel> Salvage(const std::optional<std::string>& text, const char* which);
  // The fresh records of CreateData, without marking a new player.
  MainDataModel FreshData() const;

  // Under the data folder: present once the new-player gift was given or a save was seen there.
  static constexpr const char* kGiftMarker = "FreeCoinsGiven";
  std::filesystem::path GiftMarkerPath() const;  // empty without a data folder
  // Writes the marker if it is not there yet.
  void RememberGiftGiven();
  // Hands the saved graphics level to the renderer.
  void ApplyGraphics();

  bool isNewUser_ = false;
  bool writeBlocked_ = false;  // an unreadable file could not be moved aside: never overwrite it
};

}  // namespace game
