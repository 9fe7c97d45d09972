#include "game/data/MainDataManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileIO.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Screen.h"
#include "game/core/SingleInstance.h"
#include "game/data/BusDataContainer.h"
#include "game/data/CloudSync.h"
#include "game/data/FreshSave.h"
#include "game/data/SaveFormat.h"
#include "game/host/NativeCallManager.h"

namespace game {
namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::filesystem::path MainDataManager::SavePath() const {
  return engine().config().dataFolder / folderName / fileName;
}

void MainDataManager::OnFirstFrame() {
  if (!ClaimSingleInstance(instance, this)) return;
  object().SurviveSceneChanges();
  if (engine().config().dataFolder.empty()) {
    engine().log().Warning("Drovan no data folder: progress will not be saved");
    writeBlocked_ = true;
  } else {
    std::string error;
    if (!engine::EnsureFolder(engine().config().dataFolder / folderName, &error))
      engine().log().Error("Drovan cannot create the save folder: " + error);
  }
  mainDataModel = LoadData();
  engine().screen().SetNeverSleep(true);
  UpdateCoinsToNative();
  if (cloud) {
    cloud->LocalDataReady();
  } else {
    // No games services: the player counts as not signed in.
    isCloudNewUser = true;
    AddFreeCoins();
  }
  if (NativeCallManager::instance) NativeCallManager::instance->DataLoaded();
}

void MainDataManager::OnDestroy() { ReleaseSingleInstance(instance, this); }

std::optional<MainDataModel> MainDataManager::ReadSaveFile(std::string& why) {
  std::optional<std::string> text = engine::ReadWholeFile(SavePath(), &why);
  if (!text) return std::nullopt;
  SaveParse parsed = ParseSaveText(*text);
  if (!parsed.model) why = parsed.error;
  return std::move(parsed.model);
}

std::optional<MainDataModel> MainDataManager::RecoverFromUnreadable(const std::string& why) {
  // The unreadable file is evidence of what went wrong, and may be the
  // player's only copy: keep it aside and never write over it.
  auto& log = engine().log();
  const auto file = SavePath();
  if (auto aside = engine::MoveAside(file, ".corrupt-" + engine::UtcStamp())) {
    log.Warning(fmt::format("Drovan save file {} is unreadable ({}); kept as {}", file.filename().string(), why,
                            aside->filename().string()));
  } else {
    log.Error(fmt::format("Drovan save file {} is unreadable ({}) and cannot be moved aside; it will not be "
                          "overwritten and progress of this run is not saved",
                          file.string(), why));
    writeBlocked_ = true;
  }
  if (std::optional<MainDataModel> backup = ReadBackup()) return backup;
  if (cloud && cloud->isCloudData()) {
    log.Warning("Drovan going on from the cloud copy");
    return cloud->mainCloudData();
  }
  log.Warning("Drovan no usable backup; going on from a fresh save");
  return std::nullopt;
}

std::optional<MainDataModel> MainDataManager::ReadBackup() {
  const auto backup = std::filesystem::path(SavePath().string() + ".bak");
  if (!engine::FileExists(backup)) return std::nullopt;
  std::optional<std::string> text = engine::ReadWholeFile(backup);
  if (!text) return std::nullopt;
  SaveParse parsed = ParseSaveText(*text);
  if (parsed.model) engine().log().Warning("Drovan going on from the backup " + backup.filename().string());
  return std::move(parsed.model);
}

MainDataModel MainDataManager::LoadData() {
  const auto file = SavePath();
  MainDataModel taken;
  if (!writeBlocked_ && engine::FileExists(file)) {
    std::string why;
    if (std::optional<MainDataModel> good = ReadSaveFile(why)) return std::move(*good);  // nothing written
    // Unreadable: kept aside, then the best copy left is written back (unless writing is blocked).
    std::optional<MainDataModel> recovered = RecoverFromUnreadable(why);
    if (recovered && writeBlocked_) return std::move(*recovered);
    taken = recovered ? std::move(*recovered) : CreateData();
  } else if (std::optional<MainDataModel> backup = writeBlocked_ ? std::nullopt : ReadBackup()) {
    // No save but a backup: a run was killed after keeping a bad save aside and before
    // writing its replacement. A fresh save here would overwrite the backup at the next save.
    taken = std::move(*backup);
  } else if (cloud && cloud->isCloudData()) {
    engine().log().Info("Drovan Save Data From cloud : " + ToSaveText(cloud->mainCloudData()));
    taken = cloud->mainCloudData();
  } else {
    taken = CreateData();
  }
  SaveData(taken);
  return taken;
}

void MainDataManager::SaveData(const MainDataModel& mainData) {
  if (&mainData != &mainDataModel) mainDataModel = mainData;
  const std::string json = ToSaveText(mainDataModel);
  if (writeBlocked_) {
    engine().log().Error("Drovan save not written: the save file is not writable this run");
  } else {
    const engine::WriteResult result = engine::WriteFileAtomic(SavePath(), json, true);
    if (!result.ok) engine().log().Error("Drovan save failed, the previous file is kept: " + result.error);
  }
  engine().log().Info("Drovan Saved data " + json);
  if (cloud) cloud->SaveGameToCloud(json);
}

void MainDataManager::SaveSettings(const SettingsFormat& settings) {
  mainDataModel.settingsData = settings;
  SaveData(mainDataModel);
}

std::vector<BusCustomizationData> MainDataManager::GetBusData() const {
  std::vector<const BusDataContainer*> buses;
  for (const engine::Template* t : engine().resources().LoadAll("Buses")) {
    if (const auto* data = t->Catalog<BusDataContainer>())
      buses.push_back(data);
    else
      engine().log().Warning("Drovan bus template " + t->name() + " has no catalog entry; left out");
  }
  SortByBusIndex(buses);
  std::vector<BusCustomizationData> out;
  for (const BusDataContainer* b : buses) out.push_back(MakeBusCustomization(*b));
  return out;
}

std::vector<SteeringDataModel> MainDataManager::GetSteeringData() const {
  return steeringConsoleData ? MakeSteeringData(*steeringConsoleData) : std::vector<SteeringDataModel>{};
}

std::vector<InstrumentalClusterModel> MainDataManager::GetInstrumentalClusterModels() const {
  return steeringConsoleData ? MakeClusterData(*steeringConsoleData) : std::vector<InstrumentalClusterModel>{};
}

MainDataModel MainDataManager::CreateData() {
  MainDataModel fresh;
  fresh.settingsData.musicPercent = 0;
  fresh.settingsData.soundPercent = 0;
  fresh.settingsData.controls = Controls::steeringWheels;
  fresh.settingsData.graphics = Graphics::Medium;
  const std::string signedIn = cloud ? cloud->signedInName() : std::string();
  fresh.playerDataModel.playerName = signedIn.empty() ? kGuestPlayerName : signedIn;
  fresh.busCustomizationData = GetBusData();
  fresh.steeringData = GetSteeringData();
  fresh.instrumentalClusterModels = GetInstrumentalClusterModels();
  isNewUser_ = true;
  AddFreeCoins();
  return fresh;
}

void MainDataManager::Resetdata() { SaveData(CreateData()); }

void MainDataManager::AddCoins(int coins) {
  std::int32_t& balance = mainDataModel.playerDataModel.coins;
  balance = Saturate(static_cast<std::int64_t>(balance) + coins);
  if (UpdateCoinBalance.HasListeners()) UpdateCoinBalance.Raise(balance);
  SaveData(mainDataModel);
  UpdateCoinsToNative();
}

std::int32_t MainDataManager::DeductCoin(int cost) {
  std::int32_t& balance = mainDataModel.playerDataModel.coins;
  const std::int64_t rest = static_cast<std::int64_t>(balance) - cost;
  if (rest < 0) return Saturate(rest);
  balance = Saturate(rest);
  SaveData(mainDataModel);
  if (UpdateCoinBalance.HasListeners()) UpdateCoinBalance.Raise(balance);
  UpdateCoinsToNative();
  return 0;
}

void MainDataManager::ReduceHealth(int busIndex) {
  auto& buses = mainDataModel.busCustomizationData;
  if (busIndex < 0 || static_cast<size_t>(busIndex) >= buses.size()) {
    engine().log().Warning(fmt::format("Drovan ReduceHealth: no bus {} in the save", busIndex));
    return;
  }
  if (buses[busIndex].busHealth > 0) buses[busIndex].busHealth -= 3;
  SaveData(mainDataModel);
}

void MainDataManager::UpdateCoinsToNative() {
  const std::int32_t coins = mainDataModel.playerDataModel.coins;
  if (NativeCallManager::instance) NativeCallManager::instance->SendCoinbalance(coins);
  engine().preferences().SetInt("Coins", coins);
}

void MainDataManager::AddFreeCoins() {
  engine().log().Info(
      fmt::format("Drovan Add Free coins 1 Cloud :{} Local: {}", TrueFalse(isCloudNewUser), TrueFalse(isNewUser_)));
  if (!(isNewUser_ && isCloudNewUser)) return;
  engine().log().Info("Drovan Added Free coins successfully");
  if (NativeCallManager::instance) NativeCallManager::instance->GetFreeCoins();
}

bool MainDataManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "coins") out = static_cast<double>(mainDataModel.playerDataModel.coins);
  else if (name == "playerName") out = mainDataModel.playerDataModel.playerName;
  else if (name.rfind("busHealth", 0) == 0) {
    // "busHealth3": the saved health of bus 3.
    const std::string index(name.substr(9));
    const auto& buses = mainDataModel.busCustomizationData;
    if (index.empty() || index.size() > 6 || index.find_first_not_of("0123456789") != std::string::npos) return false;
    const size_t i = std::stoul(index);
    if (i >= buses.size()) return false;
    out = static_cast<double>(buses[i].busHealth);
  } else return false;
  return true;
}

}  // namespace game
