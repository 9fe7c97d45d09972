/*
 * Assembles the loading screen and hands its parts to the loader that drives it. The loader
 * component sits on the root while the canvas hangs below it, so hiding the overlay leaves the
 * loader's own object active. The bar is a display only and runs from 0 to 1.
 */
#include "content/LoadingOverlay.h"

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIElement.h"
#include "game/menus/SceneLoader.h"

namespace content {

game::SceneLoader& BuildSceneLoader(engine::Engine& e) {
  engine::SceneObject& root = e.CreateObject("SceneLoader");
  // The overlay is a child so it goes wherever the loader goes, through scene changes too.
  engine::SceneObject& overlay = e.CreateObject("loadingcanvas", &root);
  auto& canvas = overlay.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {1920, 1080};
  canvas.scaleMode = engine::CanvasScale::Expand;
  canvas.letterboxAspect = 16.0f / 9.0f;
  // Must stay the highest order in use; the purchase prompt's canvas, for one, sits at 40.
  canvas.sortOrder = 100;

  ui::Panel(ui::Stretched(overlay, "loadingBackground"), {0.05f, 0.12f, 0.22f, 1.0f}, 0);
  ui::Text(ui::Rect(overlay, "loadingTitle", {0.5f, 0.4f}, {0, 0}, {1400, 160}), "busride", 120).bold = true;
  auto& percent = ui::Text(ui::Rect(overlay, "percentText", {0.5f, 0.72f}, {0, -70}, {1000, 70}), "LOADING...", 48,
                           engine::TextAlign::Center, ui::kAccent);
  engine::UIElement& barRect = ui::Rect(overlay, "_loaderView", {0.5f, 0.72f}, {0, 0}, {1100, 40});
  auto& bar = barRect.object().AddComponent<engine::Slider>();
  bar.minValue = 0;
  bar.maxValue = 1;
  bar.interactable = false;
  bar.showHandle = false;
  bar.fillColor = ui::kAccent;

  auto& loader = root.AddComponent<game::SceneLoader>();
  loader.loadingcanvas = &overlay;
  loader._loaderView = &bar;
  loader.percentText = &percent;
  // Hidden only after the loader holds its pointers, so nothing has to be looked up on an inactive
  // object.
  overlay.SetActive(false);
  return loader;
}

}  // namespace content
