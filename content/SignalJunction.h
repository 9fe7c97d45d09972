// A signalled four-way junction: the crossing pad, four approaches (a
// stop-line volume on each approach lane with its lamp post) and the junction's
// signal cycle. Scene builders place as many as they need.
#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class EntrySignal;
class TrafficSignalManager;
}  // namespace game

namespace content {

// Measures of a junction, metres. Traffic keeps right: the approach lane of an
// arm lies on the +X side of its road when driving towards the crossing along +Z.
struct SignalJunctionLayout {
  float roadWidth = 10;      // both roads, kerb to kerb
  float volumeDepth = 4;     // length of a stop-line volume along its lane, ending at the stop line
  // The stop line stands back from the crossing so that a 12 m bus turning right sweeps
  // its front over the oncoming lane of the street it turns into without touching that
  // lane's stop-line volume; the volume also keeps clear of the centre line by the inset.
  float stopLineSetback = 10;
  float volumeInset = 0.5f;
  float volumeHeight = 3;    // tall enough for a bus body
  float postHeight = 4.2f;   // top of the lamp housing above the road
  float greenTime = 10;      // s of green per approach
  float yellowTime = 2;      // s of yellow after it
};

struct SignalJunction {
  engine::SceneObject* root = nullptr;
  game::TrafficSignalManager* manager = nullptr;
  // In cycle order: the arm arriving along the junction's +Z first, then each
  // arm a quarter turn further round.
  std::array<game::EntrySignal*, 4> approaches{};
};

// Builds a junction named `name` centred at `centre` (on the road surface),
// turned by `yawDegrees` about the vertical; its cycle starts on its first frame.
SignalJunction BuildSignalJunction(engine::Engine& engine, engine::SceneObject* parent, const std::string& name,
                                   glm::vec3 centre, float yawDegrees, const SignalJunctionLayout& layout = {});

}  // namespace content
