// A junction served by the checkpoint cars' stop zones: one zone at a time is
// opened, for at least `wait` seconds and then until no car is left in it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"

namespace game {

class StopScript;

class IntersectionScript : public engine::Component {
 public:
  static constexpr engine::Color kClosedColor{1, 0, 0, 1};
  static constexpr engine::Color kOpenColor{0, 1, 0, 1};

  std::vector<engine::SceneObject*> stops;  // the zones, each with a StopScript and a mesh renderer
  float wait = 5;                           // s a zone stays open at least
  int index = 0;                            // the zone now open or last opened
  bool next = true;                         // the next zone may be opened
  std::vector<StopScript*> scripts;         // the zones' stop components, in the order of `stops`

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Routine OpenZone();
  void Paint(size_t zone, engine::Color color) const;
};

}  // namespace game
