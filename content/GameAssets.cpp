/*
 * Gathers the authored data into one GameAssets and registers the templates and scenes built from
 * it, which receive that object by reference, so it has to outlive them.
 */
#include "content/GameAssets.h"

#include "content/BusCatalog.h"
#include "content/BusTemplates.h"
#include "content/TrafficCars.h"
#include "content/CityNameStopsAsset.h"
#include "content/FineDataAsset.h"
#include "content/SoundBankCache.h"
#include "content/SteeringCatalog.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/TestTrack.h"
#include "content/scenes/UIScene.h"
#include "engine/core/Engine.h"

namespace content {

std::unique_ptr<GameAssets> MakeGameAssets() {
  auto assets = std::make_unique<GameAssets>();
  assets->fineData = DefaultFineData();
  // Each bus is copied into an object of its own, so changing it during a run leaves the catalog
  // as it was.
  for (const game::BusDataContainer& bus : BusCatalog())
    assets->buses.push_back(std::make_shared<game::BusDataContainer>(bus));
  assets->steering = SteeringCatalog();
  assets->cityStops = CityStops();
  return assets;
}

void RegisterContent(engine::Engine& engine, GameAssets& assets) {
  // Done before the registrations, so the folder is known before they run; without a data folder
  // no cache folder is set.
  if (const auto& data = engine.config().dataFolder; !data.empty()) KeepSoundsIn(data / "cache");
  RegisterBusTemplates(engine, assets);
  RegisterTrafficCars(engine);
  RegisterUIScene(engine, assets);
  RegisterTestTrack(engine, assets);
  RegisterGamePlay(engine, assets);
}

}  // namespace content
