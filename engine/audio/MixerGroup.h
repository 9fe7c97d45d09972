// The mixer groups a voice can be routed into; both feed the "Master" group.
#pragma once

namespace engine {

enum class MixerGroup { Music, SFX };

}  // namespace engine
