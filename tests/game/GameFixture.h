// A headless run of the real menu scene on a temporary data folder, with a recording host,
// for the game's data, host and audio tests, and the test track for the driving tests.
// Restarting reuses the folder like a relaunch.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/GameAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/FileIO.h"
#include "engine/services/GamesServices.h"
#include "engine/services/HostApplication.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/services/RecordingHost.h"
#include "engine/ui/UIElement.h"
#include "game/core/Channel.h"
#include "game/driving/BusController.h"
#include "game/driving/ControllManager.h"
#include "game/driving/FuelManager.h"
#include "game/data/MainDataManager.h"
#include "game/host/AndroidCallManager.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/SettingsView.h"
#include "game/presentation/AudioManager.h"

namespace game_test {

inline constexpr double kFrame = 1.0 / 60.0;

// A fresh folder under the system temp folder, removed with its contents afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "busride-game-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One launch of the game: an engine with the game's content registered, not yet started.
// Members are torn down capture first, engine next, assets last (scenes point into them).
class GameRun {
 public:
  // `games`: the games services the run signs in to (none: the game has no cloud saves).
  explicit GameRun(const std::filesystem::path& dataFolder, std::unique_ptr<engine::GamesServices> games = nullptr)
      : assets_(content::MakeGameAssets()) {
    engine::EngineServices services;
    services.games = std::move(games);
    auto log = std::make_unique<engine::Log>();
    log->SetConsole(false);
    services.preferences = std::make_unique<engine::Preferences>(dataFolder / "prefs.json", *log);
    services.log = std::move(log);
    auto host = std::make_unique<engine::RecordingHost>();
    host_ = host.get();
    services.host = std::move(host);
    engine::EngineConfig config;
    config.dataFolder = dataFolder;
    engine_ = std::make_unique<engine::Engine>(config, std::move(services));
    capture_ = std::make_unique<engine::LogCapture>(engine_->log());
    content::RegisterContent(*engine_, *assets_);
  }

  // Opens the menu scene, as the app does, and runs a few frames.
  void Start(int frames = 3) {
    engine_->scenes().LoadSceneNow("UI_Scene");
    Frames(frames);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(kFrame);
  }

  engine::Engine& engine() { return *engine_; }
  engine::RecordingHost& host() { return *host_; }
  engine::LogCapture& log() { return *capture_; }
  content::GameAssets& assets() { return *assets_; }

  // The host calls handled so far, as text, once the host thread has caught up.
  std::vector<std::string> HostCalls() {
    host_->WaitIdle();
    return host_->described();
  }
  int HostCallCount(const std::string& described) {
    int n = 0;
    for (const std::string& c : HostCalls()) n += c == described ? 1 : 0;
    return n;
  }
  // Texts of the log lines starting with `prefix`, oldest first.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const engine::LogLine& l : capture_->lines())
      if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
    return out;
  }

 private:
  std::unique_ptr<content::GameAssets> assets_;
  engine::RecordingHost* host_ = nullptr;  // owned by the engine
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::LogCapture> capture_;
};

// Base for tests that drive the game: one data folder, at most one run at a time.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Instances and channels are static: a run left alive by an earlier test would leak into this one.
    ASSERT_EQ(game::MainDataManager::instance, nullptr);
    ASSERT_EQ(game::NativeCallManager::instance, nullptr);
    ASSERT_EQ(game::AndroidCallManager::instance, nullptr);
    ASSERT_EQ(game::AudioManager::Instance, nullptr);
    ASSERT_FALSE(game::MainDataManager::UpdateCoinBalance.HasListeners());
    ASSERT_FALSE(game::SettingsView::SaveSettings.HasListeners());
    ASSERT_FALSE(game::AudioManager::AudioStatus.HasListeners());
  }
  void TearDown() override { Stop(); }

  // Launches the game on the folder and runs its first frames.
  GameRun& StartGame(int frames = 3) {
    Launch();
    run_->Start(frames);
    return *run_;
  }
  // Makes a run without starting the scene, so a test can set the host up first.
  GameRun& Launch() {
    Stop();
    run_ = std::make_unique<GameRun>(folder_.path());
    return *run_;
  }
  // Quits and launches again on the same folder.
  GameRun& Restart(int frames = 3) { return StartGame(frames); }
  // Tears the engine down, which destroys every object and frees the instances.
  void Stop() { run_.reset(); }

  GameRun& run() { return *run_; }
  game::MainDataManager& store() { return *game::MainDataManager::instance; }

  std::filesystem::path SaveFolder() const { return folder_.path() / "MainData"; }
  std::filesystem::path SavePath() const { return SaveFolder() / "MainData.json"; }
  std::filesystem::path BackupPath() const { return SaveFolder() / "MainData.json.bak"; }
  // The save file's text, or "" when it cannot be read.
  std::string SaveText() const { return engine::ReadWholeFile(SavePath()).value_or(""); }
  // Writes a file of the data folder before a launch (makes its folders).
  void WriteDataFile(const std::filesystem::path& file, const std::string& text) const {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomic(file, text, false).ok);
  }
  // The files in the save folder whose names start with `prefix`.
  std::vector<std::filesystem::path> SaveFilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder(), ec))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
  }

  TempFolder folder_;
  std::unique_ptr<GameRun> run_;
};

// A test's own listener on a game channel, removed when it goes out of scope.
template <class Signature>
class ScopedListener {
 public:
  ScopedListener(game::Channel<Signature>& channel, std::function<Signature> handler) : channel_(channel) {
    channel_.Add(this, std::move(handler));
  }
  ~ScopedListener() { channel_.Remove(this); }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;

 private:
  game::Channel<Signature>& channel_;
};

// Base for driving tests: the real test track with its bus and driving display on a started
// game, and a finger for the display. Every frame here is one physics step long, so a
// frame runs exactly one step.
class TrackFixture : public GameFixture {
 protected:
  static constexpr double kStep = 0.02;

  // Starts the game and loads the test track with the catalog bus `busIndex`, through its first frame.
  void LoadTrack(int busIndex = 0) {
    StartGame();
    const auto buses = run().engine().resources().LoadAll("Buses");
    ASSERT_LT(static_cast<size_t>(busIndex), buses.size());
    run().assets().selectedBus.selectedBus = buses[static_cast<size_t>(busIndex)];
    ASSERT_TRUE(engine().scenes().LoadSceneNow("TestTrack"));
    Steps(1);
    ASSERT_NE(engine().Find("PlayerBus"), nullptr);
  }

  engine::Engine& engine() { return run().engine(); }
  engine::SceneObject& busObject() { return *engine().Find("PlayerBus"); }
  game::BusController& bus() { return *busObject().GetComponent<game::BusController>(); }
  engine::RigidBody& body() { return *busObject().GetComponent<engine::RigidBody>(); }
  game::FuelManager& tank() { return *engine().Find("PlayerBus/fuelTank")->GetComponent<game::FuelManager>(); }
  game::ControllManager& hub() { return *engine().Find("ControllManager")->GetComponent<game::ControllManager>(); }
  // An object of the scene by name or path (fails the test when it is missing).
  engine::SceneObject& Object(std::string_view name) {
    engine::SceneObject* o = engine().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  // Runs n frames of one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine().Step(kStep);
  }
  void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

  // A finger on a display element: down (held), up, or a tap; one frame each.
  void Press(std::string_view element, int finger = 1) { Pointer(engine::PointerPhase::Down, element, finger); }
  void Release(std::string_view element, int finger = 1) { Pointer(engine::PointerPhase::Up, element, finger); }
  void Tap(std::string_view element) {
    Press(element);
    Release(element);
  }
  // Taps the engine button and waits out the start-up.
  void StartEngine() {
    Tap("engineButton");
    Seconds(2.0);
    ASSERT_TRUE(hub().isEngineStart());
  }

  // Puts the bus at rest at a point, turned by yaw degrees from facing +Z.
  void PlaceBus(glm::vec3 position, float yawDegrees = 0) {
    busObject().transform().SetPosition(position);
    busObject().transform().SetEulerAngles({0, yawDegrees, 0});
    body().SetVelocity({0, 0, 0});
    body().SetAngularVelocity({0, 0, 0});
  }

  // Names of the clips the sound device started since the last call.
  std::vector<std::string> SoundsStarted() {
    auto& device = dynamic_cast<engine::NullAudioBackend&>(engine().audio().backend());
    std::vector<std::string> out;
    for (const auto& e : device.events())
      if (e.kind == engine::NullAudioBackend::Event::Kind::Start) out.push_back(e.clip);
    device.ClearEvents();
    return out;
  }

 private:
  void Pointer(engine::PointerPhase phase, std::string_view element, int finger) {
    const auto* rect = Object(element).GetComponent<engine::UIElement>();
    ASSERT_NE(rect, nullptr) << element;
    engine().input().QueuePointer({phase, finger, rect->ScreenRect().center()});
    Steps(1);
  }
};

}  // namespace game_test
