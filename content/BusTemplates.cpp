#include "content/BusTemplates.h"

#include "content/GameAssets.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterBusTemplates(engine::Engine& engine, GameAssets& assets) {
  for (const auto& bus : assets.buses) {
    // The physical build (body, wheels, colliders, lamps) is added here as the driving model grows.
    auto build = [](engine::SceneObject& root, engine::Engine&) { root.SetTag("Player"); };
    engine.resources().Add("Buses", std::make_shared<engine::Template>(bus->busName, build, bus));
  }
}

}  // namespace content
