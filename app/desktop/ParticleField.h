// Where a particle effect's particles are at a moment. Nothing is simulated:
// particle k leaves at k / rate from a point of the emitter box picked by
// hashing k, so any moment can be drawn from the play time alone and the
// picture does not depend on the frame rate.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/desktop/DrawList.h"

namespace engine {
class ParticleEffect;
}

namespace app {

// The most particles one effect draws; a denser effect is thinned evenly.
inline constexpr int kMaxParticlesPerEffect = 4000;

// Appends the particles alive playTime seconds after Play as small boxes, stretched along
// their motion like a streak, in the emitter's frame (objectToWorld). They fade out over
// the last part of their lives. seed tells effects apart.
void AppendParticles(const engine::ParticleEffect& effect, double playTime, const glm::mat4& objectToWorld,
                     std::uint32_t seed, Batch& out);

}  // namespace app
