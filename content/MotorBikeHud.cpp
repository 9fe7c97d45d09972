#include "content/MotorBikeHud.h"

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "game/menus/BackToMenu.h"
#include "game/presentation/MotorBikeDisplay.h"

namespace content {
namespace {

constexpr engine::Color kDark{0.10f, 0.12f, 0.16f, 0.88f};

}  // namespace

void BuildMotorBikeHud(engine::Engine& e, game::MotorBikeController& bike, game::CameraManager& cameras,
                       game::BackToMenu& toMenu) {
  engine::SceneObject& canvas = ui::Canvas(e, "BikeCanvas", 10);
  auto& display = canvas.AddComponent<game::MotorBikeDisplay>();
  display.bike = &bike;
  display.cameras = &cameras;

  engine::UIElement& speed = ui::Rect(canvas, "speedPanel", {0.5f, 1}, {0, -120}, {360, 190});
  ui::Panel(speed, kDark, 40);
  speed.raycastTarget = false;
  display.speedText = &ui::Text(ui::Rect(speed.object(), "bikeSpeedText", {0.5f, 0}, {0, 72}, {340, 110}), "0", 104);
  display.speedText->bold = true;
  ui::Text(ui::Rect(speed.object(), "bikeSpeedUnit", {0.5f, 1}, {0, -30}, {300, 40}), "km/h", 32, engine::TextAlign::Center,
           ui::kAccent);

  ui::TextButton(canvas, "cameraButton", "CAMERA", {1, 0}, {-150, 80}, {240, 100}, kDark)
      .onClick.AddListener([&display] { display.NextCamera(); });
  ui::TextButton(canvas, "bikeBackButton", "BACK", {0, 0}, {150, 80}, {240, 100}, kDark)
      .onClick.AddListener([&toMenu] { toMenu.GoBack(); });

  engine::UIElement& keys = ui::Rect(canvas, "bikeKeys", {0, 1}, {370, -110}, {680, 170});
  ui::Panel(keys, kDark, 28);
  keys.raycastTarget = false;
  ui::Text(ui::Stretched(keys.object(), "bikeKeysText", {0, 0}, {1, 1}, 20),
           "<color=#FAB81A>W / S</color>  throttle     <color=#FAB81A>A / D</color>  steer\n"
           "<color=#FAB81A>SPACE</color>  brake     <color=#FAB81A>C</color>  camera     <color=#FAB81A>ESC</color>  back\n"
           "Pad: triggers, left stick, <color=#FAB81A>Y</color> camera",
           30, engine::TextAlign::Left);
}

}  // namespace content
