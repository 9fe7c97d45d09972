// The traffic pool: every traffic car of the ride is made once, when the
// scene is built, and then handed out and taken back, one first-in first-out
// queue of inactive cars per kind.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace game {

// One kind of car in the pool.
struct pool {
  std::string tag;                         // the kind's key; the spawner's kinds use the same strings
  const engine::Template* prefab = nullptr;  // the car to copy; it carries a CarAIController
  int size = 0;                            // copies made
};

class ObjectpoolingManager : public engine::Component {
 public:
  static inline ObjectpoolingManager* Instance = nullptr;

  std::vector<pool> pools;  // the kinds, scene data
  std::map<std::string, std::deque<engine::SceneObject*>> poolDictionary;  // inactive cars per kind, oldest first

  // The oldest inactive car of a kind, activated and placed; null (and a log line) when none is left.
  engine::SceneObject* GetPrefab(const std::string& tag, glm::vec3 position, glm::quat rotation);
  // Deactivates a car and queues it again under its controller's selfTag.
  void ReturnTopool(engine::SceneObject& vehicle);

  void OnCreate() override;
  void OnDestroy() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
