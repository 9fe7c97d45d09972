// Script commands that set up a save the way a long career would leave it,
// so a script can start from a worn bus: `health BUS VALUE`.
#pragma once

namespace engine {
class Engine;
}

namespace app {

class ScriptPlayer;

void AddSaveCommands(ScriptPlayer& player, engine::Engine& engine);

}  // namespace app
