// The approach's lamps, its traffic-car bookkeeping and the red-light rule.
#include "game/ride/EntrySignal.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/SignalledVehicle.h"

namespace game {
namespace {

constexpr int kRedSlot = 1;
constexpr int kGreenSlot = 2;
constexpr int kYellowSlot = 3;

void SetGlow(engine::Material* material, bool on) {
  if (!material) return;
  if (on) material->EnableKeyword(EntrySignal::kEmission);
  else material->DisableKeyword(EntrySignal::kEmission);
}

}  // namespace

// The status is stored before anyone is told, since OnTriggerEnter passes it to later arrivals and
// JudgeBus reads it. Emptied references are erased before the loop because it calls through each
// one unchecked.
void EntrySignal::SetSignalStatus(SignalStatus signalStatus) {
  currentStatus = signalStatus;
  SetSignalPost(currentStatus);
  TellCars(currentStatus);
  std::erase_if(navVehiclesInSignal, [](const engine::Ref<SignalledVehicle>& r) { return !r; });
  for (const auto& v : navVehiclesInSignal) v->OnSignal(currentStatus);
}

void EntrySignal::SetSignalPost(SignalStatus signal) {
  int lit = 0;
  switch (signal) {
    case SignalStatus::RedLight: lit = kRedSlot; break;
    case SignalStatus::GreenLight: lit = kGreenSlot; break;
    case SignalStatus::YellowLight: lit = kYellowSlot; break;
    default: return;
  }
  // All three lamps are written each time, so no earlier light stays on: green gives lit 2, which
  // turns slot 2 on and slots 1 and 3 off.
  for (int slot : {kRedSlot, kGreenSlot, kYellowSlot}) SetGlow(LampMaterial(slot), slot == lit);
}

engine::Material* EntrySignal::LampMaterial(int slot) const {
  if (!signalIndicator || slot < 0) return nullptr;
  // Inactive parts still carry their material, as a switched-off lamp would.
  auto renderers = signalIndicator->GetComponentsInChildren<engine::MeshRenderer>(true);
  // A post with fewer renderers yields null here, which SetGlow ignores.
  if (static_cast<size_t>(slot) >= renderers.size()) return nullptr;
  return renderers[static_cast<size_t>(slot)]->material.get();
}

void EntrySignal::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(kCarTag)) return;
  CarAIController* car = CarAIController::Of(other);
  if (!car) {
    // Both kinds of vehicle carry the same tag, so the component decides which list an arrival
    // joins.
    if (SignalledVehicle* v = SignalledVehicle::Of(other)) {
      v->OnSignal(currentStatus);
      navVehiclesInSignal.emplace_back(v);
    }
    return;
  }
  car->OnSignal(currentStatus);
  vehiclesInSignal.emplace_back(car);
  car->insideSignal = this;
}

// Unlike the exit, this removes every entry of the car and sends it no signal.
void EntrySignal::Forget(const CarAIController* car) {
  std::erase_if(vehiclesInSignal, [car](const engine::Ref<CarAIController>& r) { return !r || r.get() == car; });
}

void EntrySignal::OnTriggerExit(engine::Collider& other) {
  if (other.object().CompareTag(kCarTag)) {
    if (CarAIController* car = CarAIController::Of(other)) {
      // The leaving car is released first, so it does not drive on under a red it was told here.
      car->OnSignal(SignalStatus::GreenLight);
      auto it = std::find_if(vehiclesInSignal.begin(), vehiclesInSignal.end(),
                             [car](const engine::Ref<CarAIController>& r) { return r.get() == car; });
      // Each entry added one reference and each exit takes one away, so a car that entered twice
      // stays listed until its second exit.
      if (it != vehiclesInSignal.end()) vehiclesInSignal.erase(it);
    } else if (SignalledVehicle* v = SignalledVehicle::Of(other)) {
      v->OnSignal(SignalStatus::GreenLight);
      std::erase_if(navVehiclesInSignal, [v](const engine::Ref<SignalledVehicle>& r) { return !r || r.get() == v; });
    }
  }
  if (other.object().CompareTag(kBusTag)) JudgeBus();
  // Whatever left, the cars still waiting are let go: the queue moves up.
  TellCars(SignalStatus::GreenLight);
}

// Listeners hear of every bus exit, not just offences: red raises true, while yellow and green
// raise false.
void EntrySignal::JudgeBus() {
  if (!GetTrafficSignal.HasListeners()) return;
  GetTrafficSignal.Raise(currentStatus == SignalStatus::RedLight);
}

// currentStatus is not touched, so the green sent on an exit lasts for the waiting cars until the
// next SetSignalStatus. OnSignal must not call Forget on this approach, as erasing from the list
// would break the running loop.
void EntrySignal::TellCars(SignalStatus signal) {
  // Cars gone from the scene drop out of the list instead of being called.
  std::erase_if(vehiclesInSignal, [](const engine::Ref<CarAIController>& r) { return !r; });
  for (const auto& car : vehiclesInSignal) car->OnSignal(signal);
}

bool EntrySignal::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "currentStatus") out = static_cast<double>(static_cast<int>(currentStatus));
  else if (name == "vehiclesInSignal") out = static_cast<double>(vehiclesInSignal.size());
  else return false;
  return true;
}

}  // namespace game
