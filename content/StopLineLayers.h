// The physics layers that let exactly one of the bus's colliders meet the stop-line
// volumes, so one pass of a signal is one judgement.
#pragma once

namespace engine {
class PhysicsLayers;
}

namespace content {

struct StopLineLayers {
  int stopLine = -1;  // the signal approaches' stop-line volumes
  int busShell = -1;  // the bus's shells other than the judged rear one; everything else sees them
};

// Registers both layers and keeps them apart; safe to call again.
StopLineLayers SetUpStopLineLayers(engine::PhysicsLayers& layers);

}  // namespace content
