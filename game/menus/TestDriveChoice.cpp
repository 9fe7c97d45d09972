/*
 * Shows or hides its own object as a page and loads one of two scenes by name. The back action is
 * hooked up only while the page is enabled, and the handle kept from that is what removes it
 * again.
 */
#include "game/menus/TestDriveChoice.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/Haptics.h"
#include "game/presentation/AudioManager.h"

namespace game {

void TestDriveChoice::Open() {
  Feedback();
  object().SetActive(true);
}

void TestDriveChoice::Close() {
  Feedback();
  object().SetActive(false);
}

void TestDriveChoice::ChooseBus() { Load(busScene); }
void TestDriveChoice::ChooseMotorBike() { Load(motorBikeScene); }

void TestDriveChoice::Load(const std::string& scene) {
  Feedback();
  engine().scenes().LoadScene(scene);
}

void TestDriveChoice::OnEnable() {
  // The menus' own back handler gives the click; this one only closes the page.
  engine::InputAction& back = engine().input().ActionMap("UIActions").Add("BackClick", "*/{Back}");
  // The returned handle must be kept, since it is the only means here of removing the handler.
  backHandler_ = back.AddPerformed([this] { object().SetActive(false); });
}

void TestDriveChoice::OnDisable() {
  // -1 means nothing is registered, so a second disable does nothing.
  if (backHandler_ < 0) return;
  // Looks the action up again instead of keeping a reference, and copes with it being gone.
  if (engine::InputAction* back = engine().input().ActionMap("UIActions").Find("BackClick")) back->RemovePerformed(backHandler_);
  backHandler_ = -1;
}

void TestDriveChoice::Feedback() {
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
}

}  // namespace game
