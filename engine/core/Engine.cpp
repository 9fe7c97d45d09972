/*
 * Assembles the engine from its services and runs it frame by frame. Tick reads the clock once,
 * turns the elapsed real time into scaled game time, and takes hooks, input, physics, delayed
 * calls, sound, drawing and destruction through a fixed order. Step and Advance drive Tick from a
 * virtual clock. Two microsecond counters tie frames to physics: each frame adds to the game
 * counter, and fixed steps run until the physics counter has caught up as far as whole steps
 * allow.
 */
#include "engine/core/Engine.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/FramePacing.h"
#include "engine/services/GamesServices.h"
#include "engine/services/Haptics.h"
#include "engine/services/HostApplication.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Screen.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Defaulted here and not in the header, where the service types are only declared: a unique_ptr
// needs the complete type to delete its object.
EngineServices::EngineServices() = default;
EngineServices::~EngineServices() = default;
EngineServices::EngineServices(EngineServices&&) noexcept = default;
EngineServices& EngineServices::operator=(EngineServices&&) noexcept = default;

// The first request for a name creates its generator and later ones continue it. Map entries don't
// move, so the returned reference stays valid as other streams are added.
Random& Engine::random(std::string_view stream) {
  auto it = streams_.find(stream);
  if (it != streams_.end()) return it->second;
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a of the name, mixed with the seed
  // The cast keeps the hash of non-ASCII names the same whether char is signed or not.
  for (char c : stream) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return streams_.emplace(std::string(stream), Random(config_.seed ^ h)).first->second;
}

Engine::Engine() : Engine(EngineConfig{}, EngineServices{}) {}
Engine::Engine(EngineConfig config) : Engine(std::move(config), EngineServices{}) {}

Engine::Engine(EngineConfig config, EngineServices services) : config_(std::move(config)), services_(std::move(services)) {
  // A missing host or games service stays null, so users of those two must check. The log comes
  // before the preferences and the URL opener, whose defaults take a reference to it.
  if (!services_.clock) services_.clock = std::make_unique<VirtualClock>();
  if (!services_.log) services_.log = std::make_unique<Log>();
  if (!services_.preferences) services_.preferences = std::make_unique<Preferences>(Preferences::InMemory(*services_.log));
  if (!services_.haptics) services_.haptics = std::make_unique<RecordingHaptics>();
  if (!services_.screen) services_.screen = std::make_unique<HeadlessScreen>();
  if (!services_.urlOpener) services_.urlOpener = std::make_unique<RecordingUrlOpener>(*services_.log);
  if (!services_.audio) services_.audio = std::make_unique<AudioSystem>();
  if (!services_.pacing) services_.pacing = std::make_unique<FramePacing>();
  random_.Seed(config_.seed);
  // Makes the first Tick measure from construction and not from the clock's zero.
  lastClock_ = services_.clock->Now();
  physics_ = std::make_unique<PhysicsWorld>(services_.log.get());
  navigation_ = std::make_unique<NavigationService>();
  scheduler_ = std::make_unique<Scheduler>(time_);
  world_ = std::make_unique<World>(*this, *scheduler_);
  scenes_ = std::make_unique<SceneManager>(*this);
  input_ = std::make_unique<Input>();
  ui_ = std::make_unique<UISystem>();
  input_->onPointer = [this](const PointerEvent& e) { ui_->HandlePointer(e); };
  input_->onWheel = [this](glm::vec2 at, float notches) { ui_->HandleWheel(at, notches); };
  input_->keyListeners.push_back([this](Key k, bool down) { ui_->HandleKey(k, down); });
}

Engine::~Engine() {
  // Objects go first: their OnDisable/OnDestroy hooks may still use the services.
  scenes_.reset();
  // The world was built with a reference to the scheduler, so it goes first.
  world_.reset();
  scheduler_.reset();
}

VirtualClock* Engine::virtualClock() { return dynamic_cast<VirtualClock*>(services_.clock.get()); }

void Engine::Step(double seconds) {
  // On any other clock the seconds are ignored and this is a plain Tick.
  if (VirtualClock* v = virtualClock()) v->Advance(seconds);
  Tick();
}

void Engine::Advance(double seconds, double frameSeconds) {
  // Rounds up to whole frames: 0.025 s in frames of 0.01 s runs 3 frames. The small subtraction
  // stops a rounding error in the division from adding an extra frame.
  const auto frames = static_cast<long>(std::ceil(seconds / frameSeconds - 1e-9));
  for (long i = 0; i < frames; ++i) Step(frameSeconds);
}

void Engine::RunPhysicsSteps() {
  // Whole steps only, counted in microseconds so nothing drifts.
  while (physicsMicros_ + Time::kPhysicsStepMicros <= gameMicros_) {
    // If a step were 20000 microseconds and the game counter stood 50000 ahead, two steps would
    // run and 10000 would wait for a later frame.
    physicsMicros_ += Time::kPhysicsStepMicros;
    // During a step, time and deltaTime show the physics clock; Tick puts the frame's values back
    // afterwards.
    time_.time = static_cast<double>(physicsMicros_) / Time::kMicrosPerSecond;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inPhysicsStep = true;
    world_->RunPhysicsStepHooks();
    physics_->Step(time_.fixedDeltaTime);
    physics_->DispatchContacts();
    scheduler_->ResumePhysicsStep();
    time_.inPhysicsStep = false;
  }
}

void Engine::Tick() {
  const double now = services_.clock->Now();
  const double real = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  ++time_.frameCount;
  time_.realtimeSinceStartup = now;
  time_.unscaledDeltaTime = real;
  // The cap comes before the scale and limits how many physics steps a long stall can cause. With
  // a cap of 0.1 and a scale of 0.5, a 2 s stall adds 0.05 s, or 50000 microseconds.
  const double scaled = std::min(real, time_.maximumDeltaTime) * std::max(0.0, time_.timeScale);
  const auto micros = static_cast<std::int64_t>(std::llround(scaled * Time::kMicrosPerSecond));
  gameMicros_ += micros;

  // 1. first-frame hooks (and a fresh list of immediate labels for this frame)
  ui_->ClearImmediate();
  world_->RunFirstFrameHooks();
  // 2. input and host callbacks
  input_->Dispatch(real);
  if (services_.host) {
    services_.host->Update(now);
    services_.host->Dispatch();
  }
  if (services_.games) services_.games->DeliverCallbacks();
  // 3. physics steps
  RunPhysicsSteps();
  time_.time = static_cast<double>(gameMicros_) / Time::kMicrosPerSecond;
  // Taken from the rounded microseconds, not from scaled, so the frame deltas agree with the game
  // time.
  time_.deltaTime = static_cast<double>(micros) / Time::kMicrosPerSecond;
  // Agents move once per frame, so frame hooks see where they are now.
  navigation_->Update(static_cast<float>(time_.deltaTime));
  // 4. frame hooks, then delayed calls and routines
  world_->RunFrameHooks();
  scheduler_->RunDueCalls();
  scheduler_->ResumeFrameWaits();
  ui_->Update(time_.deltaTime, real);
  // 5. late hooks, drawing, end of frame
  world_->RunLateFrameHooks();
  // Sound runs on real time, so it goes on when timeScale is 0. Coming after the late hooks, it
  // also picks up mixer changes made in this frame.
  services_.audio->Update(real);
  if (onRender) onRender();
  scheduler_->ResumeEndOfFrame();
  // Objects marked during the frame stay until here, so drawing and end-of-frame routines can
  // still use them.
  world_->ProcessDestroys();
  scenes_->EndOfFrame();
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent, bool active) {
  return world_->Create(std::move(name), parent, active);
}

SceneObject& Engine::Instantiate(const Template& t, SceneObject* parent) {
  // The scope lasts until the return, so it covers creating the root as well as filling it in.
  World::BuildScope build(*world_);
  SceneObject& root = world_->Create(t.name(), parent);
  t.Build(root, *this);
  return root;
}

SceneObject* Engine::Find(std::string_view pathOrName) {
  // Any slash selects the path lookup, so an object whose own name contains one can't be found by
  // bare name.
  if (pathOrName.find('/') != std::string_view::npos) return world_->FindPath(pathOrName);
  return world_->FindActive(pathOrName);
}

}  // namespace engine
