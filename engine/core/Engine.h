// The engine context: one per run (or per test). Owns the world of objects,
// the clocks, the scheduler, scenes, templates, the random source and the
// platform services, and runs the frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class Log;
class Preferences;
class Haptics;
class ScreenService;
class UrlOpener;
class HostApplication;
class GamesServices;
class AudioSystem;
class Input;
class UISystem;
class FramePacing;
class Template;
class PhysicsWorld;
class NavigationService;

// The platform services a front end hands to the engine. Anything left null
// gets the headless default.
struct EngineServices {
  EngineServices();
  ~EngineServices();
  EngineServices(EngineServices&&) noexcept;
  EngineServices& operator=(EngineServices&&) noexcept;

  std::unique_ptr<Clock> clock;
  std::unique_ptr<Log> log;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<ScreenService> screen;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<HostApplication> host;
  std::unique_ptr<GamesServices> games;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<FramePacing> pacing;
};

struct EngineConfig {
  std::filesystem::path dataFolder;  // the persistent data folder; empty keeps no files
  std::uint64_t seed = 1;
  bool headless = true;
};

class Engine {
 public:
  Engine();
  explicit Engine(EngineConfig config);
  Engine(EngineConfig config, EngineServices services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame with the time the clock shows now.
  void Tick();
  // Headless: moves the virtual clock by seconds, then runs one frame.
  void Step(double seconds);
  // Runs frames of a fixed length until that much virtual time has passed.
  void Advance(double seconds, double frameSeconds = 1.0 / 60.0);

  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return resources_; }
  Random& random() { return random_; }
  // A sequence of its own for one part of the game (for example the traffic), seeded from the
  // run's seed and the name: how much that part draws never shifts what the rest draws.
  Random& random(std::string_view stream);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  const EngineConfig& config() const { return config_; }
  Clock& clock() { return *services_.clock; }
  // The virtual clock of a headless run, or null on a real clock.
  VirtualClock* virtualClock();

  Log& log() { return *services_.log; }
  Preferences& preferences() { return *services_.preferences; }
  Haptics& haptics() { return *services_.haptics; }
  ScreenService& screen() { return *services_.screen; }
  UrlOpener& urlOpener() { return *services_.urlOpener; }
  // The native host application, or null where the game runs without one.
  HostApplication* host() { return services_.host.get(); }
  // The games services (sign-in, saved games), or null where there are none.
  GamesServices* games() { return services_.games.get(); }
  AudioSystem& audio() { return *services_.audio; }
  // Vertical sync, the loop's frame-rate cap and holding the main thread.
  FramePacing& framePacing() { return *services_.pacing; }
  Input& input() { return *input_; }
  UISystem& ui() { return *ui_; }
  // The physics world; it steps only inside the engine's fixed steps.
  PhysicsWorld& physics() { return *physics_; }
  // The active navigation mesh and its agents, moved once per frame before the frame hooks.
  NavigationService& navigation() { return *navigation_; }
  // The graphics level the renderer draws at, and the one a first start picks.
  GraphicsQuality& graphics() { return graphics_; }
  // What the renderer draws from, kept up as components are enabled and disabled.
  RenderRegistry& renderables() { return renderables_; }

  // Makes an object, as World::Create.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Builds a fresh copy of a template, hooks running once it is complete.
  SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr);
  // Marks an object for destruction at the end of the frame.
  void Destroy(SceneObject& object) { world_->Destroy(object); }
  // Object by slash path from a root, or the first active object of that name.
  SceneObject* Find(std::string_view pathOrName);

  // Front ends draw here, after the late hooks of each frame.
  std::function<void()> onRender;

 private:
  void RunPhysicsSteps();

  EngineConfig config_;
  EngineServices services_;
  Time time_;
  Random random_;
  std::map<std::string, Random, std::less<>> streams_;
  Resources resources_;
  GraphicsQuality graphics_;
  RenderRegistry renderables_;  // outlives the world: renderers leave it in OnDisable
  std::unique_ptr<PhysicsWorld> physics_;  // outlives the world: colliders leave it in OnDisable
  std::unique_ptr<NavigationService> navigation_;  // outlives the world: agents leave it in OnDisable
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UISystem> ui_;
  double lastClock_ = 0;
  std::int64_t gameMicros_ = 0;
  std::int64_t physicsMicros_ = 0;
};

}  // namespace engine
