// Spawns the ride's bus once and moves it to the source stop of each route.
#include "game/ride/PlayerSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/data/SelectedBus.h"
#include "game/ride/RouteGenerator.h"

namespace game {

void PlayerSpawner::OnEnable() {
  RouteGenerator::StartPlayer.Add(this, [this](glm::vec3 p) { SpawnPlayer(p); });
}

void PlayerSpawner::OnDisable() { RouteGenerator::StartPlayer.Remove(this); }

void PlayerSpawner::SpawnPlayer(glm::vec3 spawnPoint) {
  if (!tempBus) {
    PlayerBus = selectedBus ? selectedBus->selectedBus : nullptr;
    if (!PlayerBus) return;  // no bus chosen: nothing to drive
    tempBus = &engine().Instantiate(*PlayerBus);
  }
  engine::Transform& bus = tempBus->transform();
  bus.SetPosition(spawnPoint);
  if (m_CameraModule) {
    m_CameraModule->SetParent(&bus, true);
    m_CameraModule->localPosition = glm::vec3(0.0f);
    m_CameraModule->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  if (GetPlayerSpawn.HasListeners()) GetPlayerSpawn.Raise(bus);
}

}  // namespace game
