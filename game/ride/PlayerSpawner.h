// Puts the selected bus at the route's source stop and hangs the ride camera rig on it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class SceneObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

struct SelectedBus;

class PlayerSpawner : public engine::Component {
 public:
  // After the bus is placed and carries the camera rig: the bus's transform.
  static inline Channel<void(engine::Transform&)> GetPlayerSpawn;

  // Scene: the shared run-time selection (the GameAssets' SelectedBus); its selectedBus is the bus template.
  SelectedBus* selectedBus = nullptr;
  // Run-time: the spawned bus, null until the first spawn.
  engine::SceneObject* tempBus = nullptr;
  // Run-time: the template the bus was copied from.
  const engine::Template* PlayerBus = nullptr;
  // Scene: the ride camera rig's root transform; the bus carries it.
  engine::Transform* m_CameraModule = nullptr;

  // Handler of RouteGenerator::StartPlayer: spawns the bus once (later calls reuse it) and moves it there.
  void SpawnPlayer(glm::vec3 spawnPoint);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
