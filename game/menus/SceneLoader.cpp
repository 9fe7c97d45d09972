/*
 * Changes scenes behind an overlay. LoaderScene shows the overlay, informs the host about the
 * banner and starts the Loading coroutine, which polls the load once per frame, feeds the bar and
 * hides the overlay at the end. The claimed instance survives the scene change, so its coroutine
 * can see the load through.
 */
#include "game/menus/SceneLoader.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Slider.h"
#include "game/core/SingleInstance.h"
#include "game/host/NativeCallManager.h"

namespace game {

void SceneLoader::OnCreate() {
  claimed_ = ClaimSingleInstance(Instance, this);
  if (claimed_) object().SurviveSceneChanges();
}

void SceneLoader::OnDestroy() {
  if (claimed_) ReleaseSingleInstance(Instance, this);
}

void SceneLoader::ShowOverlay(bool on) {
  if (loadingcanvas) loadingcanvas->SetActive(on);
}

void SceneLoader::LoaderScene(const std::string& _sceneName) {
  ShowOverlay(true);
  if (NativeCallManager::instance) NativeCallManager::instance->ShowBannerAds(_sceneName == "UI_Scene", "DASHBOARD_PAGE");
  StartRoutine(Loading(_sceneName));
}

// Takes the name by value: the coroutine keeps its own copy, while a reference could dangle after
// the caller returns.
engine::Routine SceneLoader::Loading(std::string sceneName) {
  auto load = engine().scenes().LoadSceneAsync(sceneName);
  if (!load) {
    // Nothing would ever finish: take the overlay down rather than leave the player stuck.
    engine().log().Warning(fmt::format("Drovan no scene named {} to load", sceneName));
    ShowOverlay(false);
    co_return;
  }
  ShowOverlay(true);
  if (_loaderView) _loaderView->SetValue(_loaderView->minValue);
  while (true) {
    if (load->isDone()) {
      if (_loaderView) _loaderView->SetValue(_loaderView->maxValue);
      ShowOverlay(false);
      co_return;
    }
    // Written unscaled, so the bar's range has to match that of progress().
    if (_loaderView) _loaderView->SetValue(load->progress());
    co_await engine::NextFrame{};
  }
}

}  // namespace game
