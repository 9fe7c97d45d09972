#include "content/scenes/UIScene.h"

#include "content/GameAssets.h"
#include "content/SoundBank.h"
#include "content/LoadingOverlay.h"
#include "content/SettingsScreen.h"
#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "game/data/MainDataManager.h"
#include "game/data/SetteingsModel.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SettingsView.h"
#include "game/host/AndroidCallManager.h"
#include "game/host/NativeCallManager.h"
#include "game/menus/StartupView.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/FrameRateManager.h"
#include "game/presentation/AudioProvider.h"

namespace content {
namespace {

void BuildFramePacing(engine::Engine& engine) {
  engine.CreateObject("FrameRateManager").AddComponent<game::FrameRateManager>();
}

void BuildBridge(engine::Engine& engine) {
  engine::SceneObject& o = engine.CreateObject("NativeCallManager");
  o.AddComponent<game::NativeCallManager>();
  o.AddComponent<game::AndroidCallManager>();
}

void BuildDataStore(engine::Engine& engine, GameAssets& assets) {
  engine::SceneObject& o = engine.CreateObject("MainDataManager");
  o.AddComponent<game::MainDataManager>().steeringConsoleData = &assets.steering;
}

void BuildAudio(engine::Engine& engine) {
  const SoundBank& sounds = Sounds();
  engine::SceneObject& o = engine.CreateObject("AudioManager");
  auto& provider = o.AddComponent<game::AudioProvider>();
  provider.SoundLibraries = {{"ButtonClick", {&sounds.buttonClick}},   {"EngineStart", {&sounds.engineStart}},
                             {"BusCrash", {&sounds.busCrash}},         {"Horn", {&sounds.horn}},
                             {"IndicatorTick", {&sounds.indicatorTick}}};
  provider.musicLibraries = {{"MenuMusic", &sounds.menuMusic}};

  auto& effects = engine.CreateObject("audioSource2D", &o).AddComponent<engine::AudioSource>();
  effects.group = engine::MixerGroup::SFX;
  auto& music = engine.CreateObject("audioSourceBG", &o).AddComponent<engine::AudioSource>();
  music.group = engine::MixerGroup::Music;
  music.loop = true;
  music.clip = &sounds.menuMusic;

  auto& manager = o.AddComponent<game::AudioManager>();
  manager.audioProvider = &provider;
  manager.audioSource2D = &effects;
  manager.audioSourceBG = &music;
}

void BuildStartupScreen(engine::Engine& engine) {
  engine::SceneObject& canvas = ui::Canvas(engine, "Canvas");
  ui::Panel(ui::Stretched(canvas, "background"), {0.05f, 0.12f, 0.22f, 1.0f}, 0);
  ui::Text(ui::Rect(canvas, "titleText", {0.5f, 0.3f}, {0, 0}, {1400, 200}), "busride", 150).bold = true;
  ui::Text(ui::Rect(canvas, "subtitleText", {0.5f, 0.42f}, {0, 0}, {1400, 80}), "City bus driving", 52,
           engine::TextAlign::Center, ui::kAccent);
  engine::UIElement& card = ui::Rect(canvas, "playerCard", {0.5f, 0.65f}, {0, 0}, {900, 220});
  ui::Panel(card, ui::kPanel, 28);
  auto& name = ui::Text(ui::Rect(card.object(), "playerName", {0.5f, 0.3f}, {0, 0}, {820, 80}), "", 56);
  auto& coins = ui::Text(ui::Rect(card.object(), "coinsValue", {0.5f, 0.72f}, {0, 0}, {820, 80}), "0", 60,
                         engine::TextAlign::Center, ui::kAccent);
  // Until the menus arrive, the start-up screen leads straight to a ride in the
  // first city (behind the loading bar) or to a test drive.
  ui::TextButton(canvas, "cityRideButton", "CITY RIDE", {0.5f, 0.85f}, {-290, 0}, {520, 130})
      .onClick.AddListener([&engine] {
        if (game::SceneLoader::Instance)
          game::SceneLoader::Instance->LoaderScene("GamePlay");
        else
          engine.scenes().LoadScene("GamePlay");
      });
  ui::TextButton(canvas, "testDriveButton", "TEST DRIVE", {0.5f, 0.85f}, {290, 0}, {520, 130},
                 {0.30f, 0.34f, 0.40f, 1.0f})
      .onClick.AddListener([&engine] { engine.scenes().LoadScene("TestTrack"); });
  auto& view = canvas.AddComponent<game::StartupView>();
  view.playerName = &name;
  view.coinsValue = &coins;
}

// The settings screen waits hidden until the menus open it; its settings store
// reads the save when the screen first shows (the data store has started by then).
void BuildSettings(engine::Engine& engine, GameAssets& assets) {
  SettingsScreen screen = BuildSettingsScreen(engine, assets);
  if (screen.view) {
    auto& store = screen.view->object().AddComponent<game::SetteingsModel>();
    store.settingsScritables = &assets.settings;
  }
}

}  // namespace

void RegisterUIScene(engine::Engine& engine, GameAssets& assets) {
  engine.scenes().Register({"UI_Scene", {}, [&assets](engine::Engine& e, std::any&) {
                              // Order matters: the bridge and the data store start before
                              // anything that reads the save.
                              BuildFramePacing(e);
                              BuildBridge(e);
                              BuildDataStore(e, assets);
                              BuildAudio(e);
                              BuildStartupScreen(e);
                              BuildSceneLoader(e);
                              BuildSettings(e, assets);
                            }});
}

}  // namespace content
