// The bus templates of the resources folder "Buses", one per catalog entry.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameAssets;

// Adds one template per catalog bus to the folder "Buses".
void RegisterBusTemplates(engine::Engine& engine, GameAssets& assets);

}  // namespace content
