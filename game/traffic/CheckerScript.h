// A volume that closes stop zones while a traffic car is inside it (and
// opens them when one leaves; entries and exits are not counted).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class StopScript;

class CheckerScript : public engine::Component {
 public:
  std::vector<StopScript*> stopScripts;  // the zones it closes

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
