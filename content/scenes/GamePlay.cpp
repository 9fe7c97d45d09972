// Builds the ride scene from a city layout: prepare makes the layout and its
// navigation mesh off the main thread; build turns the layout into the city's
// geometry, places the traffic and assembles the ride on it.
#include "content/scenes/GamePlay.h"

#include <any>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "content/GameAssets.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityLayout.h"
#include "content/scenes/RideAssembly.h"
#include "content/scenes/RideNavVehicles.h"
#include "content/scenes/RideTaxis.h"
#include "content/scenes/RideTraffic.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/Navigation.h"
#include "engine/services/Log.h"

namespace content {
namespace {

// What the loading thread hands to the build.
struct PreparedCity {
  std::shared_ptr<const CityLayout> layout;
  std::shared_ptr<engine::NavMesh> mesh;
  std::string error;  // why the mesh failed, logged on the main thread
  std::string note;   // what became of the kept mesh, logged on the main thread
};

// DATA/cache/navmesh/<city>.bin: letters and digits of the name, the rest as dashes.
std::filesystem::path MeshFile(const std::filesystem::path& cacheDir, const std::string& cityName) {
  std::string name;
  for (char c : cityName) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
  return cacheDir / "navmesh" / (name + ".bin");
}

// The city's layout, and its mesh from the cache folder when a good one is kept there (an
// empty folder keeps none); else built, and kept for the next process.
PreparedCity BuildCity(const std::string& cityName, const std::filesystem::path& cacheDir,
                       const std::function<void(float)>& progress) {
  PreparedCity out;
  auto layout = std::make_shared<CityLayout>(MakeCityLayout(cityName));
  progress(0.2f);
  out.mesh = std::make_shared<engine::NavMesh>();
  const std::filesystem::path file = cacheDir.empty() ? std::filesystem::path() : MeshFile(cacheDir, cityName);
  std::string why;
  if (!file.empty() && engine::LoadNavMeshFile(*out.mesh, file, layout->drivable, CityNavSettings(), &why)) {
    out.layout = std::move(layout);
    progress(1.0f);
    return out;
  }
  if (!out.mesh->Build(layout->drivable, CityNavSettings(), &out.error, [&](float p) { progress(0.2f + 0.8f * p); }))
    out.error = "Drovan city navigation mesh failed: " + out.error;
  else if (!file.empty()) {
    out.note = "Drovan navigation mesh of " + cityName + " built (kept one: " + why + ")";
    std::string wrote;
    if (!engine::SaveNavMeshFile(*out.mesh, file, layout->drivable, &wrote)) out.note += "; not kept: " + wrote;
  }
  out.layout = std::move(layout);
  progress(1.0f);
  return out;
}

// Cities already prepared in this run: a city is the same every time it loads, so riding
// again (or coming back to it) skips the mesh build. Ten cities of a few MB each at most.
class PreparedCities {
 public:
  explicit PreparedCities(std::filesystem::path cacheDir) : cacheDir_(std::move(cacheDir)) {}

  PreparedCity Get(const std::string& cityName, const std::function<void(float)>& progress) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (auto it = cities_.find(cityName); it != cities_.end()) {
        progress(1.0f);
        return it->second;
      }
    }
    PreparedCity city = BuildCity(cityName, cacheDir_, progress);
    std::lock_guard<std::mutex> lock(mutex_);
    if (city.error.empty()) {
      cities_[cityName] = city;
      cities_[cityName].note.clear();  // said once
    }
    return city;
  }

 private:
  const std::filesystem::path cacheDir_;
  std::mutex mutex_;
  std::map<std::string, PreparedCity> cities_;
};

void BuildRide(engine::Engine& e, GameAssets& assets, PreparedCities& cities, std::any& prepared) {
  PreparedCity city;
  if (auto* p = std::any_cast<PreparedCity>(&prepared)) city = *p;
  else city = cities.Get(assets.selectedBus.cityName, [](float) {});  // loaded without a prepare step
  if (!city.error.empty()) e.log().Warning(city.error);
  if (!city.note.empty()) e.log().Info(city.note);
  e.navigation().SetActive(city.mesh);
  const CityObjects objects = BuildCityGeometry(e, *city.layout);
  // The road markers go in before the ride: the bus's tow service and the traffic read them.
  TrafficSettings traffic;
  traffic.cars = assets.trafficCars;
  PlaceTraffic(e, *city.layout, objects, traffic);
  PlaceTaxis(e, *city.layout, traffic);
  PlaceNavVehicles(e, *city.layout);
  AssembleRide(e, assets, *city.layout, objects);
}

}  // namespace

void RegisterGamePlay(engine::Engine& engine, GameAssets& assets) {
  engine::SceneDefinition scene;
  scene.name = "GamePlay";
  scene.navigationAgents = kRideNavigationAgents;
  const std::filesystem::path data = engine.config().dataFolder;
  auto cities = std::make_shared<PreparedCities>(data.empty() ? data : data / "cache");
  scene.prepare = [&assets, cities](const std::function<void(float)>& progress) -> std::any {
    return cities->Get(assets.selectedBus.cityName, progress);
  };
  scene.build = [&assets, cities](engine::Engine& e, std::any& prepared) { BuildRide(e, assets, *cities, prepared); };
  engine.scenes().Register(std::move(scene));
}

}  // namespace content
