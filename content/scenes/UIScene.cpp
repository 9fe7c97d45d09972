#include "content/scenes/UIScene.h"

#include "content/CloudSignInDialog.h"
#include "content/GameAssets.h"
#include "content/SoundBank.h"
#include "content/LoadingOverlay.h"
#include "content/MenuScreens.h"
#include "content/SettingsScreen.h"
#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "game/data/GPGSManager.h"
#include "game/data/MainDataManager.h"
#include "game/data/SetteingsModel.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/SettingsView.h"
#include "game/host/AndroidCallManager.h"
#include "game/host/NativeCallManager.h"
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

// The settings screen waits hidden until the menus open it; its settings store
// reads the save when the screen first shows (the data store has started by then).
game::SettingsView* BuildSettings(engine::Engine& engine, GameAssets& assets) {
  SettingsScreen screen = BuildSettingsScreen(engine, assets);
  if (screen.view) {
    auto& store = screen.view->object().AddComponent<game::SetteingsModel>();
    store.settingsScritables = &assets.settings;
  }
  return screen.view;
}

// With games services present, the cloud sync holds the data store, the menus and the
// audio behind the loading overlay until sign-in is settled.
void BuildCloudSync(engine::Engine& engine) {
  if (!engine.games()) return;
  // The sync and its dialog outlive the menu scene: coming home from a ride builds neither
  // again (a second sync gives itself up, but its dialog would stay behind, one a ride).
  if (game::GPGSManager::instance) return;
  game::CloudSignInView& dialog = BuildCloudSignInDialog(engine);
  engine::SceneObject& o = engine.CreateObject("GPGSManager", nullptr, false);
  auto& sync = o.AddComponent<game::GPGSManager>();
  sync.dataHandler = engine.Find("MainDataManager");
  sync.UIhandler = {engine.Find("Canvas"), engine.Find("MenuManagers"), engine.Find("SettingsCanvas")};
  sync.audioManager = engine.Find("AudioManager");
  sync.loaderCanvas = engine.Find("SceneLoader/loadingcanvas");
  sync.signInView = &dialog;
  o.SetActive(true);  // wired: now it may hold the others back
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
                              BuildSceneLoader(e);
                              BuildMenuScreens(e, assets, BuildSettings(e, assets));
                              BuildCloudSync(e);
                            }});
}

}  // namespace content
