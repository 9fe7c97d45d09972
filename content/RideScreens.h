// The ride's own screens on one canvas above the driving display: route selection,
// the in-ride view with the timer and pause button, pause and the ride result,
// wired to the ride's screen state machine.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class GamePlayUIStateManager;
class GameplayUIView;
class PauseView;
class RideCompletedView;
class RouteSelectionView;
class Timer;
class UIBaseStates;
}  // namespace game

namespace content {

struct GameAssets;

struct RideScreens {
  engine::SceneObject* canvas = nullptr;
  game::GamePlayUIStateManager* manager = nullptr;
  game::RouteSelectionView* routeSelection = nullptr;
  game::GameplayUIView* gameplayUI = nullptr;
  game::PauseView* pause = nullptr;
  game::RideCompletedView* result = nullptr;
  game::Timer* timer = nullptr;
};

// What the screens are wired to besides the run's assets; any of them may be left out.
struct RideScreenLinks {
  engine::SceneObject* controlPanel = nullptr;  // the driving display, hidden once parked
  engine::SceneObject* routeCamera = nullptr;   // the overview camera, off once the route is accepted
  game::UIBaseStates* settingsView = nullptr;   // the settings screen the pause screen opens
};

// Builds the screens (inside a scene build). The route screen starts shown, so it already
// listens when the route generator reports on its first frame; the others start hidden.
RideScreens BuildRideScreens(engine::Engine& engine, GameAssets& assets, const RideScreenLinks& links = {});

}  // namespace content
