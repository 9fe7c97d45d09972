#include "content/StopLineLayers.h"

#include "engine/physics/PhysicsLayers.h"

namespace content {

StopLineLayers SetUpStopLineLayers(engine::PhysicsLayers& layers) {
  StopLineLayers out{layers.NameToLayer("StopLine"), layers.NameToLayer("PlayerShell")};
  // Only a real change touches the matrix: each change makes the world refresh its pairs.
  if (out.stopLine >= 0 && out.busShell >= 0 && layers.LayersCollide(out.stopLine, out.busShell))
    layers.SetLayerCollision(out.stopLine, out.busShell, false);
  return out;
}

}  // namespace content
