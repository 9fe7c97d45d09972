// The pool's fill at creation, and taking and giving back cars.
#include "game/traffic/ObjectpoolingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/services/Log.h"
#include "game/core/SingleInstance.h"
#include "game/traffic/CarAIController.h"

namespace game {

void ObjectpoolingManager::OnCreate() {
  // A manager that does not get the claim builds no cars, and its dictionary stays empty.
  if (!ClaimSingleInstance(Instance, this)) return;
  poolDictionary.clear();
  for (const pool& p : pools) {
    std::deque<engine::SceneObject*> queue;
    // A kind without a prefab still gets its queue, an empty one, so asking for it yields null.
    for (int i = 0; i < p.size && p.prefab; ++i) {
      engine::SceneObject& car = engine().Instantiate(*p.prefab, &object());
      // Numbered from 0 within the kind: tag "van" with size 2 gives van0 and van1.
      car.SetName(p.tag + std::to_string(i));
      // The key ReturnTopool later uses to find the car's queue again.
      if (auto* ai = car.GetComponent<CarAIController>()) ai->selfTag = p.tag;
      // Cars wait in the queues inactive; GetPrefab activates a car only after taking it out.
      car.SetActive(false);
      queue.push_back(&car);
    }
    poolDictionary[p.tag] = std::move(queue);
  }
}

void ObjectpoolingManager::OnDestroy() { ReleaseSingleInstance(Instance, this); }

engine::SceneObject* ObjectpoolingManager::GetPrefab(const std::string& tag, glm::vec3 position, glm::quat rotation) {
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end() || it->second.empty()) {
    engine().log().Info("Drovan No Object Available for tag " + tag);
    return nullptr;
  }
  engine::SceneObject* car = it->second.front();
  // Taken from the front and given back at the end, so the car idle longest goes out next.
  it->second.pop_front();
  car->SetActive(true);
  car->transform().SetPositionAndRotation(position, rotation);
  return car;
}

// The car is deactivated before its queue is looked up, so an unknown tag still takes it out of
// the scene, but queues it nowhere.
void ObjectpoolingManager::ReturnTopool(engine::SceneObject& vehicle) {
  const auto* ai = vehicle.GetComponent<CarAIController>();
  const std::string tag = ai ? ai->selfTag : std::string();
  vehicle.SetActive(false);
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) {
    engine().log().Info("Drovan No Queue available with tag " + tag);
    return;
  }
  it->second.push_back(&vehicle);
}

bool ObjectpoolingManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "inactive") return false;
  size_t n = 0;
  // Cars handed out are in no queue and so are not counted.
  for (const auto& [tag, queue] : poolDictionary) n += queue.size();
  out = static_cast<double>(n);
  return true;
}

}  // namespace game
