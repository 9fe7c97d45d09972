/*
 * Keeps the player's records in memory, loads them at start-up and writes them back after each
 * change. OnFirstFrame lets LoadData choose the best copy there is, applies the graphics level,
 * and then leaves the last word to the cloud if one is plugged in. Coin, health and settings
 * changes edit mainDataModel in place and end in SaveData, which writes the file and hands the
 * same text to the cloud. Loading and saving share writeBlocked_: once set, the file on disk stays
 * as it is for the rest of the run.
 */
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
#include "game/data/SaveProperties.h"
#include "game/host/NativeCallManager.h"

namespace game {
namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Clamps to the 32-bit range instead of wrapping: 2147483700 becomes 2147483647.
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
    // With an empty folder SavePath would be relative to the working directory. The flag keeps
    // LoadData from looking for a save or backup there, and SaveData from writing one.
    writeBlocked_ = true;
  } else {
    std::string error;
    if (!engine::EnsureFolder(engine().config().dataFolder / folderName, &error))
      engine().log().Error("Drovan cannot create the save folder: " + error);
  }
  mainDataModel = LoadData();
  ApplyGraphics();
  engine().screen().SetNeverSleep(true);
  UpdateCoinsToNative();
  if (cloud) {
    // Told only after the load, because it uploads or replaces mainDataModel. It also asks for the
    // gift itself, so AddFreeCoins is called here only in the other branch.
    cloud->LocalDataReady();
  } else {
    // No games services: the player counts as not signed in.
    isCloudNewUser = true;
    AddFreeCoins();
  }
  if (NativeCallManager::instance) NativeCallManager::instance->DataLoaded();
}

void MainDataManager::OnDestroy() { ReleaseSingleInstance(instance, this); }

// There are three outcomes: a model; no model but text, when the file was read and did not parse;
// or neither, when it could not be read. The text is handed out so that Salvage can still work on
// it.
std::optional<MainDataModel> MainDataManager::ReadSaveFile(std::string& why, std::optional<std::string>& text) {
  text = engine::ReadWholeFile(SavePath(), &why);
  if (!text) return std::nullopt;
  SaveParse parsed = ParseSaveText(*text);
  if (!parsed.model) why = parsed.error;
  return std::move(parsed.model);
}

bool MainDataManager::SetAside(const std::filesystem::path& file, const std::string& why) {
  // An unreadable file is evidence of what went wrong, and may be the
  // player's only copy: keep it aside and never write over it.
  auto& log = engine().log();
  if (auto aside = engine::MoveAside(file, ".corrupt-" + engine::UtcStamp())) {
    log.Warning(fmt::format("Drovan save file {} is unreadable ({}); kept as {}", file.filename().string(), why,
                            aside->filename().string()));
    return true;
  }
  log.Error(fmt::format("Drovan save file {} is unreadable ({}) and cannot be moved aside", file.string(), why));
  // LoadData answers a false for the save by blocking writes, so the file left in place is not
  // replaced.
  return false;
}

std::optional<MainDataModel> MainDataManager::ReadBackup(std::optional<std::string>& damaged) {
  // Appended to the full name, so "x.json" gives "x.json.bak"; replacing the extension would give
  // a different file.
  const auto backup = std::filesystem::path(SavePath().string() + ".bak");
  if (!engine::FileExists(backup)) return std::nullopt;
  std::string why;
  damaged = engine::ReadWholeFile(backup, &why);
  if (damaged) {
    SaveParse parsed = ParseSaveText(*damaged);
    if (parsed.model) {
      // Text left in damaged tells LoadData that the backup was lost, so it must be empty when the
      // backup is good.
      damaged.reset();
      engine().log().Warning("Drovan going on from the backup " + backup.filename().string());
      return std::move(parsed.model);
    }
    why = parsed.error;
  }
  // Left in place, the next save would replace it: the damaged backup is kept like the save.
  SetAside(backup, why);
  return std::nullopt;
}

std::optional<MainDataModel> MainDataManager::Salvage(const std::optional<std::string>& text, const char* which) {
  if (!text) return std::nullopt;
  // Uses FreshData for the filler values, not CreateData, which would mark the player as new and
  // try to give the gift.
  SaveSalvage salvage = SalvageSaveText(*text, FreshData());
  if (!salvage.model) return std::nullopt;
  constexpr std::size_t kListed = 20;
  std::string fields;
  for (std::size_t i = 0; i < salvage.replaced.size() && i < kListed; ++i)
    fields += (i ? "; " : "") + salvage.replaced[i];
  // With 23 replaced fields, 20 are listed and the line ends in "and 3 more".
  if (salvage.replaced.size() > kListed) fields += fmt::format("; and {} more", salvage.replaced.size() - kListed);
  engine().log().Warning(fmt::format("Drovan going on from the readable fields of the damaged {}; {} replaced "
                                     "with fresh-save values{}{}",
                                     which, salvage.replaced.size(), fields.empty() ? "" : ": ", fields));
  return std::move(salvage.model);
}

// Tries the sources in a fixed order: the save, its backup, the cloud copy, the readable fields of
// the damaged save, those of the damaged backup, and last a fresh save. Whole copies come before
// repaired ones, and only the fresh save marks the player as new.
MainDataModel MainDataManager::LoadData() {
  auto& log = engine().log();
  // At this point writeBlocked_ can only mean that there is no data folder.
  const bool hadFile = !writeBlocked_ && engine::FileExists(SavePath());
  std::optional<std::string> damaged;  // the text of a save that could not be read whole
  if (hadFile) {
    std::string why;
    if (std::optional<MainDataModel> good = ReadSaveFile(why, damaged)) {
      RememberGiftGiven();  // a player with a save is not new, whatever becomes of the save
      return std::move(*good);  // nothing of the save is written
    }
    if (!SetAside(SavePath(), why)) {
      log.Error("Drovan the save file will not be overwritten and progress of this run is not saved");
      writeBlocked_ = true;
    }
  }
  // Unreadable: the best copy left is written back (unless writing is blocked). Without a save
  // but with a backup, a run was killed after keeping a bad save aside and before writing its
  // replacement: a fresh save here would overwrite the backup at the next save.
  std::optional<std::string> damagedBackup;
  // Skipped only without a data folder. A save that could not be moved aside also blocks writing,
  // but hadFile still lets the backup be read.
  std::optional<MainDataModel> taken = (hadFile || !writeBlocked_) ? ReadBackup(damagedBackup) : std::nullopt;
  const bool lost = hadFile || damagedBackup;
  // Has to run before CreateData, because AddFreeCoins, called there and again after the load,
  // looks for the marker this leaves.
  if (lost) RememberGiftGiven();  // the save was lost, not a new player found
  if (!taken && cloud && cloud->HasCloudData()) {
    if (hadFile) log.Warning("Drovan going on from the cloud copy");
    else log.Info("Drovan Save Data From cloud : " + ToSaveText(cloud->CloudData()));
    taken = cloud->CloudData();
  }
  if (!taken) taken = Salvage(damaged, "save");
  if (!taken) taken = Salvage(damagedBackup, "backup");
  if (!taken && lost) {
    if (damaged || damagedBackup) log.Warning("Drovan nothing of the damaged save is readable");
    log.Warning("Drovan no usable backup; going on from a fresh save");
  }
  // The unreadable save is still in its place, so the copy found serves this run without going
  // through SaveData.
  if (taken && hadFile && writeBlocked_) return std::move(*taken);
  if (!taken) taken = CreateData();
  // Also puts the records into mainDataModel, applies the graphics level and offers the text to
  // the cloud.
  SaveData(*taken);
  return std::move(*taken);
}

void MainDataManager::SaveData(const MainDataModel& mainData) {
  // Callers that edited mainDataModel in place pass it back here; the address test spares copying
  // the records onto themselves.
  if (&mainData != &mainDataModel) mainDataModel = mainData;
  ApplyGraphics();
  const std::string json = ToSaveText(mainDataModel);
  if (writeBlocked_) {
    engine().log().Error("Drovan save not written: the save file is not writable this run");
  } else {
    const engine::WriteResult result = engine::WriteFileAtomic(SavePath(), json, true);
    if (!result.ok) engine().log().Error("Drovan save failed, the previous file is kept: " + result.error);
  }
  engine().log().Info("Drovan Saved data " + json);
  // Reached even when the local write was blocked or failed, so a signed-in player's progress can
  // still go up.
  if (cloud) cloud->SaveGameToCloud(json);
}

void MainDataManager::ApplyGraphics() {
  // The enum value is used directly as the engine's level number, so the two must keep the same
  // order.
  engine().graphics().SetLevel(static_cast<int>(mainDataModel.settingsData.graphics));
}

void MainDataManager::SaveSettings(const SettingsFormat& settings) {
  mainDataModel.settingsData = settings;
  SaveData(mainDataModel);
}

// Collects pointers to the catalog entries of the bus templates and builds the records from them.
// A template without an entry is skipped before the sort, which dereferences every pointer.
std::vector<BusCustomizationData> MainDataManager::GetBusData() const {
  std::vector<const BusDataContainer*> buses;
  for (const engine::Template* t : engine().resources().LoadAll("Buses")) {
    if (const auto* data = t->Catalog<BusDataContainer>())
      buses.push_back(data);
    else
      engine().log().Warning("Drovan bus template " + t->name() + " has no catalog entry; left out");
  }
  // The records take their meaning from their position, so they must not depend on the order in
  // which the templates were loaded.
  SortByBusIndex(buses);
  std::vector<BusCustomizationData> out;
  for (const BusDataContainer* b : buses) out.push_back(MakeBusCustomization(*b));
  return out;
}

// Without a steering catalog the list is empty and the rest of a fresh save is still built.
std::vector<SteeringDataModel> MainDataManager::GetSteeringData() const {
  return steeringConsoleData ? MakeSteeringData(*steeringConsoleData) : std::vector<SteeringDataModel>{};
}

std::vector<InstrumentalClusterModel> MainDataManager::GetInstrumentalClusterModels() const {
  return steeringConsoleData ? MakeClusterData(*steeringConsoleData) : std::vector<InstrumentalClusterModel>{};
}

// Unlike FreshData, this changes the manager: it marks the player as new and tries the gift. The
// new records are only returned; storing them is up to the caller.
MainDataModel MainDataManager::CreateData() {
  MainDataModel fresh = FreshData();
  isNewUser_ = true;
  AddFreeCoins();
  return fresh;
}

MainDataModel MainDataManager::FreshData() const {
  MainDataModel fresh;
  fresh.settingsData.musicPercent = 0;
  fresh.settingsData.soundPercent = 0;
  fresh.settingsData.controls = Controls::steeringWheels;
  // A first start draws at the level that suits the GPU found; the player's choice stands after.
  fresh.settingsData.graphics = static_cast<Graphics>(engine().graphics().recommended());
  const std::string signedIn = cloud ? cloud->signedInName() : std::string();
  // An empty name means nobody is signed in, so the guest name is used.
  fresh.playerDataModel.playerName = signedIn.empty() ? kGuestPlayerName : signedIn;
  fresh.busCustomizationData = GetBusData();
  fresh.steeringData = GetSteeringData();
  fresh.instrumentalClusterModels = GetInstrumentalClusterModels();
  return fresh;
}

// Counts the player as new again, but a gift marker already in the data folder keeps the free
// coins from being given twice.
void MainDataManager::Resetdata() { SaveData(CreateData()); }

void MainDataManager::AddCoins(int coins) {
  std::int32_t& balance = mainDataModel.playerDataModel.coins;
  // Widened before adding, because the sum of two 32-bit values may not fit in 32 bits.
  balance = Saturate(static_cast<std::int64_t>(balance) + coins);
  if (UpdateCoinBalance.HasListeners()) UpdateCoinBalance.Raise(balance);
  SaveData(mainDataModel);
  UpdateCoinsToNative();
}

// Returns 0 when the cost was paid, otherwise the negative shortfall with nothing changed or
// saved: a balance of 50 and a cost of 80 give -30. A cost equal to the balance is paid and leaves
// 0.
std::int32_t MainDataManager::DeductCoin(int cost) {
  std::int32_t& balance = mainDataModel.playerDataModel.coins;
  const std::int64_t rest = static_cast<std::int64_t>(balance) - cost;
  if (rest < 0) return Saturate(rest);
  // A negative cost raises the balance, so the upper limit matters here as well.
  balance = Saturate(rest);
  SaveData(mainDataModel);
  if (UpdateCoinBalance.HasListeners()) UpdateCoinBalance.Raise(balance);
  UpdateCoinsToNative();
  return 0;
}

void MainDataManager::ReduceHealth(int busIndex) {
  auto& buses = mainDataModel.busCustomizationData;
  // The negative test comes first, since -1 cast to size_t would be a huge number. The upper bound
  // is the save's own list, which need not match the catalog.
  if (busIndex < 0 || static_cast<size_t>(busIndex) >= buses.size()) {
    engine().log().Warning(fmt::format("Drovan ReduceHealth: no bus {} in the save", busIndex));
    return;
  }
  if (buses[busIndex].busHealth > 0) buses[busIndex].busHealth -= 3;
  SaveData(mainDataModel);
}

// Hands out copies of the balance; the records stay the source, so each change of coins has to be
// followed by this call.
void MainDataManager::UpdateCoinsToNative() {
  const std::int32_t coins = mainDataModel.playerDataModel.coins;
  if (NativeCallManager::instance) NativeCallManager::instance->SendCoinbalance(coins);
  engine().preferences().SetInt("Coins", coins);
}

// Empty without a data folder, which callers test before touching the disk.
std::filesystem::path MainDataManager::GiftMarkerPath() const {
  const auto& folder = engine().config().dataFolder;
  return folder.empty() ? std::filesystem::path() : folder / kGiftMarker;
}

void MainDataManager::RememberGiftGiven() {
  // Outside the save folder, so a lost or damaged save cannot bring the gift back.
  const auto marker = GiftMarkerPath();
  // An existing marker is left alone and keeps its first time stamp.
  if (marker.empty() || engine::FileExists(marker)) return;
  const engine::WriteResult result = engine::WriteFileAtomic(marker, engine::UtcStamp() + "\n", false);
  if (!result.ok) engine().log().Warning("Drovan cannot keep the free-coins marker: " + result.error);
}

void MainDataManager::AddFreeCoins() {
  engine().log().Info(
      fmt::format("Drovan Add Free coins 1 Cloud :{} Local: {}", TrueFalse(isCloudNewUser), TrueFalse(isNewUser_)));
  // Needs both flags, and they are set at different moments: CreateData sets one, the cloud step
  // the other. Each calls this afterwards, so whichever comes last gives the gift.
  if (!(isNewUser_ && isCloudNewUser)) return;
  const auto marker = GiftMarkerPath();
  if (!marker.empty() && engine::FileExists(marker)) {
    engine().log().Info("Drovan free coins were already given in this data folder");
    return;
  }
  // Written before the coins are requested, so a run that ends between the two cannot give them
  // again.
  RememberGiftGiven();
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
    // These tests keep stoul from throwing: "busHealth" alone, "busHealth-1" and "busHealthX"
    // return false, and at most six digits cannot overflow.
    if (index.empty() || index.size() > 6 || index.find_first_not_of("0123456789") != std::string::npos) return false;
    const size_t i = std::stoul(index);
    if (i >= buses.size()) return false;
    out = static_cast<double>(buses[i].busHealth);
  } else return ReadSaveProperty(mainDataModel, name, out);
  return true;
}

}  // namespace game
