/*
 * Builds the riding display on a canvas of its own and ties it to a bike that already exists. Data
 * flows both ways: the display component gets pointers to the bike and the cameras, while the
 * finger controls made here are written into the bike's button fields for its controller. The
 * camera and back buttons act through listeners that keep references, so the bike, the camera
 * manager and the menu return must outlive the canvas. The fade component comes last because it
 * looks its controls up by name.
 */
#include "content/MotorBikeHud.h"

#include <string>

#include "content/Icons.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/TouchControlsFade.h"
#include "game/menus/BackToMenu.h"
#include "game/presentation/MotorBikeDisplay.h"
#include "game/traffic/MotorBikeController.h"

namespace content {
namespace {

constexpr engine::Color kDark{0.10f, 0.12f, 0.16f, 0.88f};
constexpr engine::Color kPedal{0.22f, 0.24f, 0.28f, 0.95f};

// A control held down by a finger, its face shrinking a little while held.
game::ButtonPress& Hold(engine::SceneObject& canvas, const char* name, const char* caption, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size, engine::Color color) {
  // Two nested elements: the outer one takes the touch and keeps its size, the inner face is the
  // part that shrinks. If the outer one shrank, a finger near the edge could slip off the button
  // just by pressing it.
  engine::UIElement& rect = ui::Rect(canvas, name, anchor, at, size);
  rect.raycastTarget = true;
  engine::UIElement& face = ui::Stretched(rect.object(), std::string(name) + "Graphic");
  ui::Panel(face, color, 40);
  face.raycastTarget = false;
  // The caption hangs on the face, so it shrinks along with it. An empty caption makes no label,
  // which leaves the face free for an icon.
  if (*caption) ui::Text(ui::Stretched(face.object(), std::string(name) + "Text", {0, 0}, {1, 1}, 6), caption, 34).bold = true;
  auto& press = rect.object().AddComponent<game::ButtonPress>();
  press.buttonGraphic = &face.object();
  press.targetScale = 0.92f;
  press.animTime = 0.08f;
  return press;
}

}  // namespace

void BuildMotorBikeHud(engine::Engine& e, game::MotorBikeController& bike, game::CameraManager& cameras,
                       game::BackToMenu& toMenu) {
  engine::SceneObject& canvas = ui::Canvas(e, "BikeCanvas", 10);
  auto& display = canvas.AddComponent<game::MotorBikeDisplay>();
  display.bike = &bike;
  display.cameras = &cameras;

  // Anchor y runs from 0 at the top to 1 at the bottom, so a negative offset lifts an element off
  // the bottom edge. This panel is centred 120 units up and 190 high, so it covers 25 to 215.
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

  // The strip is for reading only, so it lets touches through.
  engine::UIElement& keys = ui::Rect(canvas, "bikeKeys", {0.5f, 0}, {0, 80}, {1120, 110});
  ui::Panel(keys, kDark, 28);
  keys.raycastTarget = false;
  ui::Text(ui::Stretched(keys.object(), "bikeKeysText", {0, 0}, {1, 1}, 14),
           "<color=#FAB81A>W / S</color>  throttle    <color=#FAB81A>A / D</color>  steer    "
           "<color=#FAB81A>SPACE</color>  brake    <color=#FAB81A>C</color>  camera    <color=#FAB81A>ESC</color>  back\n"
           "Pad: triggers to ride and brake, left stick to steer, <color=#FAB81A>Y</color> camera",
           28);

  // For a finger: turn buttons bottom left, brake and throttle bottom right.
  bike.leftButton = &Hold(canvas, "bikeLeftButton", "", {0, 1}, {150, -170}, {220, 200}, kPedal);
  bike.rightButton = &Hold(canvas, "bikeRightButton", "", {0, 1}, {400, -170}, {220, 200}, kPedal);
  PutIcon(bike.leftButton->object(), ButtonIcons().arrowLeft, 110);
  PutIcon(bike.rightButton->object(), ButtonIcons().arrowRight, 110);
  // Brake and throttle are placed from the right edge with a gap between them: the brake ends at
  // -430 + 95 = -335 and the throttle starts at -195 - 100 = -295, which leaves 40 units.
  bike.brakeButton = &Hold(canvas, "bikeBrakeButton", "BRAKE", {1, 1}, {-430, -180}, {190, 250}, {0.62f, 0.12f, 0.10f, 0.95f});
  bike.throttleButton = &Hold(canvas, "bikeGasButton", "GAS", {1, 1}, {-195, -200}, {200, 320}, {0.12f, 0.52f, 0.18f, 0.95f});

  // While keys or a pad ride, the finger controls step back.
  auto& fade = canvas.AddComponent<game::TouchControlsFade>();
  // These names must match the ones given above. A name that is not found is skipped without a
  // message, so a renamed button would simply stop fading.
  for (const char* name : {"bikeLeftButton", "bikeRightButton", "bikeBrakeButton", "bikeGasButton", "cameraButton"})
    if (engine::SceneObject* o = canvas.Find(name)) fade.controls.push_back(o->GetComponent<engine::UIElement>());
}

}  // namespace content
