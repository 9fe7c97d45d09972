/*
 * Turns an effect's settings and a play time into box instances and bounding spheres, appended to
 * a batch. AppendParticles first finds the range of particle numbers alive at that time, thins the
 * range if it is too long, then places each particle from a hash of its number. Age, place, size
 * and fade are worked out afresh on each call, so nothing is carried from one call to the next.
 */
#include "app/desktop/ParticleField.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ParticleEffect.h"

namespace app {
namespace {

constexpr float kStreakSeconds = 1.0f / 30.0f;  // how long a streak's motion blur lasts
constexpr float kFadeFrom = 0.7f;  // of a life, when the fade starts

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in 0 to just under 1.
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

}  // namespace

void AppendParticles(const engine::ParticleEffect& e, double playTime, const glm::mat4& objectToWorld,
                     std::uint32_t seed, Batch& out) {
  const double rate = std::max(e.emissionRate, 0.0f);
  const double life = std::max(e.lifetime, 0.0f);
  if (rate <= 0 || life <= 0 || playTime < 0) return;
  long last = static_cast<long>(std::floor(playTime * rate));
  // With rate 10, life 2 and play time 5, last is 50 and first is 31: twenty particles.
  long first = std::max(0L, static_cast<long>(std::floor((playTime - life) * rate)) + 1);
  if (!e.loop) last = std::min(last, static_cast<long>(std::floor(static_cast<double>(e.duration) * rate)));
  if (last < first) return;
  // Rounds up, so 10000 live particles give a step of 3 and stay under the limit.
  const long step = std::max(1L, (last - first + 1 + kMaxParticlesPerEffect - 1) / kMaxParticlesPerEffect);

  const glm::vec3 down = glm::normalize(glm::vec3(objectToWorld * glm::vec4(0, -1, 0, 0)));
  const float speed = e.startSpeed;
  const float size = std::max(e.startSize, 0.001f);
  const float length = std::max(size, std::abs(speed) * kStreakSeconds);
  // The streak's frame: its length along the motion, any two sideways axes.
  const glm::vec3 side = std::abs(down.y) < 0.99f ? glm::normalize(glm::cross(down, glm::vec3(0, 1, 0)))
                                                   : glm::vec3(1, 0, 0);
  const glm::vec3 other = glm::cross(side, down);
  const float radius = 0.5f * std::sqrt(length * length + 2 * size * size);
  const glm::vec4 glow{glm::vec3(e.color.r, e.color.g, e.color.b) * glm::vec3(e.color.r, e.color.g, e.color.b) * 0.6f,
                       0.0f};

  const bool solid = e.color.a >= 0.999f;
  // Starting from a multiple of step picks the same particles as first moves on; counting from
  // first itself would make them flicker. With step 3 and first 31, k runs 30 (skipped), 33, 36.
  for (long k = first - (first % step); k <= last; k += step) {
    if (k < first) continue;
    const double born = static_cast<double>(k) / rate;
    const float age = static_cast<float>(playTime - born);
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(k) * 3U + seed * 0x9e3779b9U);
    const glm::vec3 pick{Unit(h), Unit(Hash(h + 1)), Unit(Hash(h + 2))};
    const glm::vec3 local = e.emitterCenter + (pick - 0.5f) * e.emitterSize;
    const glm::vec3 start = glm::vec3(objectToWorld * glm::vec4(local, 1));
    const glm::vec3 at = start + down * (speed * age);
    const float t = age / static_cast<float>(life);
    // At t = 0.85 this gives 0.15 / 0.3, half faded.
    const float fade = t < kFadeFrom ? 1.0f : std::max(0.0f, (1.0f - t) / (1.0f - kFadeFrom));
    // See-through particles fade out; solid ones shrink away instead.
    const float shrink = solid ? fade : 1.0f;
    Instance p;
    p.model = glm::mat4(glm::vec4(side * (size * shrink), 0), glm::vec4(down * (length * shrink), 0),
                        glm::vec4(other * (size * shrink), 0), glm::vec4(at, 1));
    p.color = {e.color.r, e.color.g, e.color.b, solid ? 1.0f : e.color.a * fade};
    p.glow = glow * fade;
    out.instances.push_back(p);
    out.bounds.emplace_back(at, radius);
  }
}

}  // namespace app
