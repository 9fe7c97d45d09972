// The script command `inspector`, so scripted runs (and their screenshots)
// can open the inspector and set it up as a developer would by hand:
//   inspector on|off            opens or closes it (as F1)
//   inspector shapes on|off     physics shapes over the 3D view
//   inspector navmesh on|off    the navigation mesh over the 3D view
//   inspector range METRES      how far from the camera lines are drawn
//   inspector filter [TEXT]     the tree's name filter (none clears it)
//   inspector open PATH         lists the object's children (and opens the objects above it)
//   inspector select PATH       shows the object's components
#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace app {

class ScriptPlayer;
class Inspector;

// Adds the command; show opens or closes the inspector's windows.
void AddInspectorCommand(ScriptPlayer& player, engine::Engine& engine, Inspector& inspector,
                         std::function<void(bool)> show);

}  // namespace app
