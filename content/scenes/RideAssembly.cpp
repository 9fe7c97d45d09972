// Puts the ride together on a built city, as an editor would wire the scene's
// managers and screens to the assets.
#include "content/scenes/RideAssembly.h"

#include <string>
#include <vector>

#include "content/CameraRig.h"
#include "content/DrivingDisplay.h"
#include "content/GameAssets.h"
#include "content/RideScreens.h"
#include "content/SettingsScreen.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"
#include "game/menus/SettingsView.h"
#include "game/presentation/CameraManager.h"
#include "game/ride/GamePlayUIStateManager.h"
#include "game/ride/NavigationManager.h"
#include "game/ride/PlayerSpawner.h"
#include "game/ride/RouteGenerator.h"
#include "content/scenes/GamePlay.h"

namespace content {
namespace {

using engine::SceneObject;

class RideBuilder {
 public:
  RideBuilder(engine::Engine& e, GameAssets& assets, const CityLayout& city, const CityObjects& objects)
      : e_(e), assets_(assets), c_(city), sourcePoints_(objects.sourcePoints), destinationPoints_(objects.destinationPoints) {}

  // The stop names of the chosen city, unless the menus filled them already.
  void CityStopNames() {
    game::SelectedBus& sel = assets_.selectedBus;
    if (sel.cityName.empty()) sel.cityName = c_.name;  // opened straight from a script or a test
    if (sel.sourceStation.size() < sourcePoints_.size())
      if (const auto* names = assets_.cityStops.SourceStops(c_.name)) sel.sourceStation = *names;
    if (sel.destinationStation.size() < destinationPoints_.size())
      if (const auto* names = assets_.cityStops.DestinationStops(c_.name)) sel.destinationStation = *names;
  }

  void Build() {
    CityStopNames();
    // The bus stands at the first source until the route generator moves it on its first frame.
    SceneObject* bus = nullptr;
    const engine::Template* busTemplate = assets_.selectedBus.selectedBus;
    if (!busTemplate) {
      auto all = e_.resources().LoadAll("Buses");
      busTemplate = all.empty() ? nullptr : all.front();
      assets_.selectedBus.selectedBus = busTemplate;
    }
    if (busTemplate) {
      bus = &e_.Instantiate(*busTemplate);
      bus->SetName("PlayerBus");
      if (!sourcePoints_.empty()) bus->transform().SetPosition(sourcePoints_.front()->position());
    }
    game::CameraManager& cameras = BuildCameraRig(e_, bus);

    SceneObject& managers = e_.CreateObject("RideManagers");
    auto& route = e_.CreateObject("RouteGenerator", &managers).AddComponent<game::RouteGenerator>();
    route.m_MinDistance = kRideMinDistance;
    route.sourcePoints = sourcePoints_;
    route.destinationPoints = destinationPoints_;
    route.GetFineData = &assets_.fineData;
    route.selectedBus = &assets_.selectedBus;
    auto& spawner = e_.CreateObject("PlayerSpawner", &managers).AddComponent<game::PlayerSpawner>();
    spawner.selectedBus = &assets_.selectedBus;
    spawner.tempBus = bus;
    spawner.PlayerBus = busTemplate;
    spawner.m_CameraModule = &cameras.object().transform();
    auto& navigation = e_.CreateObject("NavigationManager", &managers).AddComponent<game::NavigationManager>();
    // The route line on the road while driving, and a broad one for the route screen's overview.
    static const engine::Template routeLine("RouteLine", [](SceneObject& root, engine::Engine&) {
      auto& line = root.AddComponent<engine::LineRenderer>();
      line.width = 1.2f;
      line.color = {0.15f, 0.75f, 1.0f, 1.0f};
    });
    static const engine::Template overviewLine("RouteOverviewLine", [](SceneObject& root, engine::Engine&) {
      auto& line = root.AddComponent<engine::LineRenderer>();
      line.width = 9.0f;
      line.color = {1.0f, 0.78f, 0.15f, 1.0f};
    });
    navigation.linePrefab = &routeLine;
    navigation.bigLinePrefab = &overviewLine;

    const DrivingDisplay display = BuildDrivingDisplay(e_, assets_);
    const SettingsScreen settings = BuildSettingsScreen(e_, assets_);
    RideScreenLinks links;
    links.controlPanel = display.canvas;
    links.settingsView = settings.view;
    BuildRideScreens(e_, assets_, links);
    // In a ride, Save or Cancel on the settings screen goes back to the pause screen.
    if (settings.view)
      settings.view->onBack = [] {
        if (auto* ui = game::GamePlayUIStateManager::Instance) ui->PauseGame();
      };
  }

  engine::Engine& e_;
  GameAssets& assets_;
  const CityLayout& c_;
  const std::vector<engine::Transform*>& sourcePoints_;
  const std::vector<engine::Transform*>& destinationPoints_;
};

}  // namespace

void AssembleRide(engine::Engine& engine, GameAssets& assets, const CityLayout& city, const CityObjects& objects) {
  RideBuilder(engine, assets, city, objects).Build();
}

}  // namespace content
