// The parking zone: four bus shells inside for 3 s end the ride.
#include "game/ride/TriggerEnter.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"

namespace game {

void TriggerEnter::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(kBusTag)) return;
  if (ParkingLogo) ParkingLogo->SetActive(false);
  ++TouchingCount;
  if (TouchingCount >= kCollidersToPark) {
    if (parkingTriangle) parkingTriangle->color = kParkedColor;
    // Delayed under a name so that OnTriggerExit can cancel it when a shell leaves within the 3 s.
    Invoke("LeveWin", kParkSeconds, [this] { LeveWin(); });
  }
}

void TriggerEnter::OnTriggerExit(engine::Collider& other) {
  if (!other.object().CompareTag(kBusTag)) return;
  // Tested before the count drops: the step from 4 to 3 must cancel the pending win, and after the
  // decrement 3 >= 4 would be false and leave it running.
  if (TouchingCount >= kCollidersToPark) {
    if (parkingTriangle) parkingTriangle->color = kPartlyColor;
    CancelInvoke("LeveWin");
  }
  --TouchingCount;
  if (TouchingCount <= 0 && ParkingLogo) ParkingLogo->SetActive(true);
}

void TriggerEnter::LeveWin() {
  if (parked_) return;
  parked_ = true;
  if (ParkedSuccessfully.HasListeners()) ParkedSuccessfully.Raise();
}

}  // namespace game
