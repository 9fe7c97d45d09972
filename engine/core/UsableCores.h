// How many cores this process may run on, for sizing worker pools.
#pragma once

namespace engine {

// Cores in the process's affinity mask (what taskset or a container allows),
// never fewer than 1; falls back to the machine's count where the mask cannot be read.
unsigned UsableCores();

// Workers for a pool: the usable cores, capped at maxWorkers (0 means no cap), at least 1.
unsigned PoolSize(unsigned maxWorkers);

}  // namespace engine
