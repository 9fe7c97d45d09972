// Who may drive onto a crossing pad, and when a holder has left it.
#include "game/traffic/CrossingPad.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Property.h"
#include "engine/core/SceneObject.h"

namespace game {
namespace {

constexpr float kSameLaneOffset = 2.0f;  // m beside each other at the pad's edge: one lane
constexpr float kCarReach = 3.0f;        // a car's middle this far off the pad has left it
constexpr float kBusReach = 7.0f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

bool CrossingPad::SameLane(const Holder& h, glm::vec3 entry, glm::vec3 direction) const {
  return glm::dot(Flat(h.direction), Flat(direction)) > 0.9f && glm::distance(Flat(h.entry), Flat(entry)) < kSameLaneOffset;
}

bool CrossingPad::On(const engine::Component& who, float margin) const {
  const glm::vec3 p = who.transform().position();
  return std::fabs(p.x - centre.x) <= halfSize + margin && std::fabs(p.z - centre.z) <= halfSize + margin;
}

bool CrossingPad::Claim(engine::Component& who, glm::vec3 entry, glm::vec3 direction, bool bus) {
  const double now = engine().time().time;
  if (HeldBy(who)) return true;
  // Cars wait for the bus even from its own lane: it sweeps wide as it turns.
  for (const Holder& h : holders_)
    if (h.who && (!SameLane(h, entry, direction) || (h.bus && !bus))) {
      if (bus) {
        busWaitingAt_ = now;
        busEntry_ = entry;
        busDirection_ = direction;
      }
      return false;
    }
  // The bus asked a moment ago and waits: only its own lane may go on meanwhile.
  if (!bus && now - busWaitingAt_ < busWaitKeep) {
    Holder b;
    b.entry = busEntry_;
    b.direction = busDirection_;
    if (!SameLane(b, entry, direction)) return false;
  }
  if (bus) busWaitingAt_ = -100;
  holders_.push_back({&who, entry, direction, now, bus, false});
  return true;
}

void CrossingPad::Occupy(engine::Component& who, glm::vec3 entry, glm::vec3 direction) {
  if (!HeldBy(who) && On(who, kCarReach)) holders_.push_back({&who, entry, direction, engine().time().time, false, true});
}

void CrossingPad::Release(const engine::Component& who) {
  std::erase_if(holders_, [&](const Holder& h) { return h.who.get() == &who; });
}

bool CrossingPad::HeldBy(const engine::Component& who) const {
  return std::any_of(holders_.begin(), holders_.end(), [&](const Holder& h) { return h.who.get() == &who; });
}

engine::Component* CrossingPad::OtherHolder(const engine::Component* except) const {
  for (const Holder& h : holders_)
    if (engine::Component* c = h.who.get(); c && c != except) return c;
  return nullptr;
}

// A holder is let go once it has been on the pad and left it, when it is gone (back in
// the pool, or its scene ended), and when it never came within its keep time.
void CrossingPad::OnPhysicsStep() {
  const double now = engine().time().time;
  std::erase_if(holders_, [&](Holder& h) {
    const engine::Component* c = h.who.get();
    if (!c || !c->object().activeInHierarchy()) return true;
    if (On(*c, 0.0f)) h.entered = true;
    if (h.entered) return !On(*c, h.bus ? kBusReach : kCarReach);
    return now - h.since > (h.bus ? busClaimKeep : claimKeep);
  });
}

std::string CrossingPad::Describe() const {
  const double now = engine().time().time;
  std::string out = fmt::format("crossing at ({:.0f}, {:.0f}):", centre.x, centre.z);
  if (holders_.empty()) out += " free";
  for (const Holder& h : holders_)
    if (const engine::Component* c = h.who.get()) {
      const glm::vec3 p = c->transform().position();
      out += fmt::format(" {} at ({:.0f}, {:.0f}) {} for {:.0f} s;", c->object().name(), p.x, p.z,
                         h.entered ? "on it" : "coming", now - h.since);
    }
  return out;
}

bool CrossingPad::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "holders") return false;
  out = static_cast<double>(holders_.size());
  return true;
}

}  // namespace game
