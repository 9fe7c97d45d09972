// The one owner of the player's saved data: loads the save file or builds a
// fresh save, writes the whole file after every change, and offers the coin
// and bus-health operations the shops and the ride result rely on.
#pragma once

#include <cstdint>
#include <filesystem>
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
  std::optional<MainDataModel> ReadSaveFile(std::string& why);
  std::optional<MainDataModel> RecoverFromUnreadable(const std::string& why);
  std::optional<MainDataModel> ReadBackup();

  bool isNewUser_ = false;
  bool writeBlocked_ = false;  // an unreadable file could not be moved aside: never overwrite it
};

}  // namespace game
