// The data assets of one run, shared by both scenes: the selection handed
// from the menus to a ride, the fines, the settings mirror, the catalogs.
// The app makes one and the scene builders wire components to it, as an
// editor would link assets into fields.
#pragma once

#include <memory>
#include <vector>

#include "content/scenes/RideTraffic.h"
#include "game/data/BusDataContainer.h"
#include "game/data/CityNameStops.h"
#include "game/data/FineData.h"
#include "game/data/SelectedBus.h"
#include "game/data/SettingsScritables.h"
#include "game/data/SteeringConsoleModel.h"

namespace engine {
class Engine;
}

namespace content {

struct GameAssets {
  game::SelectedBus selectedBus;
  game::FineData fineData;
  game::SettingsScritables settings;
  // Each bus template's catalog entry; writable because the bus controller
  // records the saved colour, rim and sticker in it at run time.
  std::vector<std::shared_ptr<game::BusDataContainer>> buses;
  game::SteeringConsoleModel steering;
  game::CityNameStops cityStops;
  int trafficCars = kDefaultTrafficCars;  // cars the ride's spawner keeps around the bus (--traffic); 0: none
};

// Fresh assets from the authored catalogs.
std::unique_ptr<GameAssets> MakeGameAssets();

// Registers the bus templates (folder "Buses") and every scene with an engine.
void RegisterContent(engine::Engine& engine, GameAssets& assets);

}  // namespace content
