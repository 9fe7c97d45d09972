// The main menu screen.
#include "game/menus/DashboardView.h"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/data/BusDataContainer.h"
#include "game/data/MainDataManager.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/CoinCountUp.h"
#include "game/menus/LoginNamePage.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraFollow.h"

namespace game {
namespace {

constexpr int kGestureTaps = 10;
constexpr double kGestureGapSeconds = 1.0;

// The catalog buses in ascending BusIndex, with the same exchange sort as the fresh save,
// so position i here is the bus whose saved record is entry i.
std::vector<const engine::Template*> SortedBuses(engine::Engine& e) {
  std::vector<std::pair<const engine::Template*, int>> buses;
  for (const engine::Template* t : e.resources().LoadAll("Buses")) {
    if (const auto* data = t->Catalog<BusDataContainer>())
      buses.emplace_back(t, data->BusIndex);
    else
      e.log().Warning("Drovan bus template " + t->name() + " has no catalog entry; left out");
  }
  const std::size_t n = buses.size();
  // Both loops cover the whole list, and the "less than" test still ends in ascending order: 2, 0,
  // 1 becomes 0, 2, 1 after the second pass and 0, 1, 2 after the third. Entries with an equal
  // BusIndex can trade places, so a different sort could put them in another order than the save
  // has.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (buses[i].second < buses[j].second) std::swap(buses[i], buses[j]);
  std::vector<const engine::Template*> out;
  for (const auto& bus : buses) out.push_back(bus.first);
  return out;
}

const PlayerDataModel* SavedPlayer() {
  return MainDataManager::instance ? &MainDataManager::instance->mainDataModel.playerDataModel : nullptr;
}

}  // namespace

// Both handlers are keyed by this and live only while the view is enabled. EnterState reads the
// name and the coins itself, which covers changes raised in between.
void DashboardView::OnEnable() {
  MainDataManager::UpdateCoinBalance.Add(this, [this](int coins) { GetCoinUpdate(coins); });
  LoginNamePage::PlayerNameUpdate.Add(this, [this] { PlayerNameUpdate(); });
}

void DashboardView::OnDisable() {
  MainDataManager::UpdateCoinBalance.Remove(this);
  LoginNamePage::PlayerNameUpdate.Remove(this);
}

void DashboardView::EnterState() {
  // A ride or the settings screen may have left the game paused.
  if (engine().time().timeScale != 1) engine().time().timeScale = 1;
  object().SetActive(true);
  SpawnBus();
  if (m_FollowCam) {
    m_FollowCam->object().SetActive(true);
    // The camera follows the display spot and not the bus, so replacing the bus leaves its target
    // valid.
    m_FollowCam->carTransform = m_SpawnPoint;
  }
  PlayerNameUpdate();
  // Passing false puts the balance up at once; only updates that arrive through GetCoinUpdate
  // count up.
  if (const PlayerDataModel* player = SavedPlayer()) ShowCoins(coinsValue, player->coins, false);
  if (AudioManager::Instance) AudioManager::Instance->PlayMusic();
  if (NativeCallManager::instance) NativeCallManager::instance->ShowBannerAds(true, pageID);
}

void DashboardView::ExitState() {
  if (currentBus) engine().Destroy(*currentBus);
  // Clearing the pointer keeps a second ExitState from destroying the same bus again.
  currentBus = nullptr;
  object().SetActive(false);
}

void DashboardView::SpawnBus() {
  if (!m_SpawnPoint) return;
  const std::vector<const engine::Template*> buses = SortedBuses(engine());
  // The loop walks a copy of the child list, so destroying a child cannot disturb the iteration.
  for (engine::Transform* child : std::vector<engine::Transform*>(m_SpawnPoint->children()))
    engine().Destroy(child->object());
  currentBus = nullptr;
  const PlayerDataModel* player = SavedPlayer();
  // The saved value is a position in the sorted list, not a BusIndex. Without a data manager
  // position 0 is used; a position outside the catalog leaves the spot empty and currentbus null.
  const int index = player ? player->lastSelcetedBus : 0;
  if (index < 0 || static_cast<std::size_t>(index) >= buses.size()) {
    engine().log().Warning(fmt::format("Drovan last selected bus {} is not in the catalog; none shown", index));
    return;
  }
  // Being a child of the spot is what lets the next SpawnBus find this bus and clear it. The
  // position is set before LookAt, because the facing is worked out from where the bus stands.
  engine::SceneObject& bus = engine().Instantiate(*buses[static_cast<std::size_t>(index)], &m_SpawnPoint->object());
  bus.transform().SetPosition(m_SpawnPoint->position());
  if (lookAT) bus.transform().LookAt(lookAT->position());
  currentBus = &bus;
}

void DashboardView::PlayerNameUpdate() {
  if (const PlayerDataModel* player = SavedPlayer(); player && playerName) playerName->text = player->playerName;
}

void DashboardView::GetCoinUpdate(int coins) {
  ShowCoins(coinsValue, coins);
}

void DashboardView::OpenPlayerName() {
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
  if (playerNamePanel) playerNamePanel->SetActive(true);
}

void DashboardView::MoreGames() {
  if (NativeCallManager::instance) NativeCallManager::instance->MoreGames();
}

void DashboardView::ServerValue() {
  ++clickCounter;
  // Each tap restarts the one-second window; a longer gap starts the count again.
  CancelInvoke("ClickZero");
  Invoke("ClickZero", kGestureGapSeconds, [this] { ClickZero(); });
  // The count has to equal ten exactly, and it returns to zero after the host call, so a further
  // call takes ten more taps. The ClickZero still pending then either finds a zero or is cancelled
  // by the next tap.
  if (clickCounter != kGestureTaps) return;
  engine().log().Info("Drovan Server Count");
  if (NativeCallManager::instance) NativeCallManager::instance->ServerValue();
  clickCounter = 0;
}

void DashboardView::ClickZero() { clickCounter = 0; }

}  // namespace game
