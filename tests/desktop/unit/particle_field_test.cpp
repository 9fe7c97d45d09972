// Particles drawn from the play time alone: how many are alive, where they
// start and go, how they die away, and that the same moment always draws
// the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/ParticleField.h"
#include "engine/render/ParticleEffect.h"

namespace {

app::Batch Particles(const engine::ParticleEffect& e, double playTime, const glm::mat4& objectToWorld = glm::mat4(1.0f),
                     std::uint32_t seed = 1) {
  app::Batch b;
  app::AppendParticles(e, playTime, objectToWorld, seed, b);
  return b;
}

glm::vec3 Where(const app::Instance& i) { return glm::vec3(i.model[3]); }

struct CountCase {
  const char* what;
  float rate;
  float lifetime;
  bool loop;
  double playTime;
  double alive;
};

TEST(ParticleFieldTest, AsManyAreAliveAsTheRateTimesTheLifeSoFar) {
  // Emission runs five seconds when not looping.
  const CountCase cases[] = {
      {"just started", 100, 1, true, 0.25, 25},
      {"half a life in", 100, 1, true, 0.5, 50},
      {"steady", 100, 1, true, 3.0, 100},
      {"steady, long lives", 40, 2.5f, true, 20.0, 100},
      {"one-shot, still emitting", 100, 1, false, 4.5, 100},
      {"one-shot, stopped, the last still falling", 100, 1, false, 5.5, 50},
      {"one-shot, the last one's life is over", 100, 1, false, 6.01, 0},
      {"no rate", 0, 1, true, 3.0, 0},
      {"no life", 100, 0, true, 3.0, 0},
      {"before play", 100, 1, true, -1.0, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ParticleEffect e;
    e.emissionRate = c.rate;
    e.lifetime = c.lifetime;
    e.loop = c.loop;
    e.duration = 5;
    const app::Batch b = Particles(e, c.playTime);
    EXPECT_NEAR(static_cast<double>(b.instances.size()), c.alive, 1.0);
    EXPECT_EQ(b.bounds.size(), b.instances.size());
  }
}

TEST(ParticleFieldTest, AHugeRateIsThinnedToTheCapAcrossTheWholeLife) {
  engine::ParticleEffect e;
  e.emissionRate = 1e7f;
  e.lifetime = 1;
  e.startSpeed = 10;
  e.emitterSize = glm::vec3(0);
  const app::Batch b = Particles(e, 2.0);
  ASSERT_LE(b.instances.size(), static_cast<size_t>(app::kMaxParticlesPerEffect));
  EXPECT_GE(b.instances.size(), static_cast<size_t>(app::kMaxParticlesPerEffect) * 9 / 10);
  // Evenly thinned, so the newest and the oldest are both still there: heights span a whole
  // life's fall rather than the first few thousand births.
  float top = -1e9f, bottom = 1e9f;
  for (const app::Instance& i : b.instances) {
    top = std::max(top, Where(i).y);
    bottom = std::min(bottom, Where(i).y);
  }
  EXPECT_NEAR(top, 0.0f, 0.1f);
  EXPECT_NEAR(bottom, -10.0f, 0.1f);
}

TEST(ParticleFieldTest, ParticlesStartInTheEmitterBoxAndFallAlongTheObjectsDownAxis) {
  engine::ParticleEffect e;
  e.emissionRate = 50;
  e.lifetime = 2;
  e.startSpeed = 8;
  e.emitterCenter = {1, 2, 3};
  e.emitterSize = {4, 0, 2};
  // Tipped a quarter turn about x, so the object's down (-y) is world -z; scaled so a
  // transform's size must not leak into the speed.
  glm::mat4 toWorld = glm::translate(glm::mat4(1.0f), glm::vec3(100, 50, -20));
  toWorld = glm::rotate(toWorld, glm::radians(90.0f), glm::vec3(1, 0, 0));
  toWorld = glm::scale(toWorld, glm::vec3(2));
  const glm::vec3 down{0, 0, -1};
  const glm::mat4 toLocal = glm::inverse(toWorld);

  // Taken back to the start of each particle's fall, every one lies in the box.
  const double now = 1.5;
  const app::Batch b = Particles(e, now, toWorld);
  ASSERT_GT(b.instances.size(), 50u);
  for (size_t k = 0; k < b.instances.size(); ++k) {
    const float age = static_cast<float>(now - static_cast<double>(k) / 50.0);  // all born so far still live
    const glm::vec3 start = Where(b.instances[k]) - down * (8.0f * age);
    const glm::vec3 local = glm::vec3(toLocal * glm::vec4(start, 1));
    ASSERT_LE(std::fabs(local.x - 1), 2.0f + 1e-3f) << k;
    ASSERT_NEAR(local.y, 2.0f, 1e-3f) << k;  // a flat box
    ASSERT_LE(std::fabs(local.z - 3), 1.0f + 1e-3f) << k;
    // The streak lies along the motion.
    const glm::vec3 length = glm::normalize(glm::vec3(b.instances[k].model[1]));
    ASSERT_NEAR(glm::dot(length, down), 1.0f, 1e-4f) << k;
  }

  // The same particle a moment later has moved speed x time along down and nowhere else.
  const app::Batch later = Particles(e, now + 0.1, toWorld);
  const glm::vec3 moved = Where(later.instances[0]) - Where(b.instances[0]);
  EXPECT_NEAR(glm::distance(moved, down * 0.8f), 0, 1e-3f);
}

struct FadeCase {
  const char* what;
  float alpha;
  float oldAlpha;  // of a particle 85 % through its life: halfway through its fade
  float oldSize;   // its width, of the start size
};

TEST(ParticleFieldTest, SeeThroughParticlesFadeOutAndSolidOnesShrinkAway) {
  const FadeCase cases[] = {
      {"see-through", 0.6f, 0.3f, 1.0f},
      {"solid", 1.0f, 1.0f, 0.5f},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ParticleEffect e;
    e.emissionRate = 1;
    e.lifetime = 10;
    e.startSize = 0.2f;
    e.color = {1, 1, 1, c.alpha};
    // Particles born each second: the first is 8.5 s old, the last half a second.
    const app::Batch b = Particles(e, 8.5);
    ASSERT_EQ(b.instances.size(), 9u);
    const app::Instance& old = b.instances.front();
    const app::Instance& young = b.instances.back();
    EXPECT_NEAR(young.color.a, c.alpha, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(young.model[0])), 0.2f, 1e-5f);
    EXPECT_NEAR(old.color.a, c.oldAlpha, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(old.model[0])), 0.2f * c.oldSize, 1e-4f);
  }
}

TEST(ParticleFieldTest, TheSameMomentDrawsTheSameParticlesAndAnotherSeedOthers) {
  engine::ParticleEffect e;
  e.emissionRate = 30;
  const app::Batch first = Particles(e, 1.0, glm::mat4(1.0f), 7);
  const app::Batch again = Particles(e, 1.0, glm::mat4(1.0f), 7);
  const app::Batch other = Particles(e, 1.0, glm::mat4(1.0f), 8);
  ASSERT_EQ(first.instances.size(), again.instances.size());
  ASSERT_EQ(first.instances.size(), other.instances.size());
  size_t differ = 0;
  for (size_t k = 0; k < first.instances.size(); ++k) {
    EXPECT_EQ(first.instances[k].model, again.instances[k].model);
    EXPECT_EQ(first.bounds[k], again.bounds[k]);
    if (glm::distance(Where(first.instances[k]), Where(other.instances[k])) > 1e-3f) ++differ;
  }
  EXPECT_EQ(differ, first.instances.size()) << "two effects side by side must not rain in step";

  // Appending adds to what the batch holds already.
  app::Batch both = first;
  app::AppendParticles(e, 1.0, glm::mat4(1.0f), 8, both);
  EXPECT_EQ(both.instances.size(), 2 * first.instances.size());
}

}  // namespace
