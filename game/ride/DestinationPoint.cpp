// The destination's waiting countdown on delayed calls, so pause freezes it.
#include "game/ride/DestinationPoint.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/services/Log.h"

namespace game {

namespace {
void Show(int time, bool status) {
  if (DestinationPoint::UITimeUpdate.HasListeners()) DestinationPoint::UITimeUpdate.Raise(time, status);
}
}  // namespace

void DestinationPoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(kBusTag)) return;
  engine().log().Info("Drovan Bus Reached Destination");
  waitingTime = static_cast<int>(m_WaitingTime);
  Show(waitingTime, true);
  // Each entry adds its own step and completion; the exit cancels them all.
  InvokeRepeating("UITextUpdate", 0.1, 1.0, [this] { UITextUpdate(); });
  Invoke("DelayInvoke", m_WaitingTime, [this] { DelayInvoke(); });
}

void DestinationPoint::OnTriggerExit(engine::Collider& other) {
  if (!other.object().CompareTag(kBusTag)) return;
  Show(waitingTime, false);
  CancelInvoke("UITextUpdate");
  CancelInvoke("DelayInvoke");
}

void DestinationPoint::UITextUpdate() {
  // Two shells in the bay count down twice as fast; the count stops at nothing left.
  if (waitingTime > 0) --waitingTime;
  Show(waitingTime, true);
}

void DestinationPoint::DelayInvoke() {
  if (ReachedDestination.HasListeners()) ReachedDestination.Raise();
  CancelInvoke("UITextUpdate");
  Show(waitingTime, false);
}

}  // namespace game
