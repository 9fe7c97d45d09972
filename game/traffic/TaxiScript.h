// A taxi on the checkpoint network: it searches the shortest checkpoint
// route from its start to its end and its car follows that route, stopping
// at the end. Given fares, it then drives to each in turn from where it
// stopped.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class CarAIController;

class TaxiScript : public engine::Component {
 public:
  engine::Transform* startCheckpoint = nullptr;
  engine::Transform* endCheckpoint = nullptr;
  std::vector<engine::Transform*> bestRoute;  // the shortest route found so far

  // Beyond one trip: checkpoints it takes fares to, one after another chosen at random,
  // each after standing `dropOffSeconds` where the last fare got out.
  std::vector<engine::Transform*> fares;
  double dropOffSeconds = 3;

  // Starts the route search from startCheckpoint to endCheckpoint.
  void ComputeRoute();
  // True while routines of the latest search are still walking.
  bool Searching() const { return walking_ > 0; }
  // What its car does on reaching a checkpoint. False when there is no route yet (the
  // checkpoint's own successors then send it on).
  bool Reached(const engine::Transform& checkpoint, CarAIController& car);
  int trips() const { return trips_; }

  void OnFirstFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void Branch(std::vector<engine::Transform*> route, unsigned search, bool nextFrame);
  engine::Routine Walk(std::vector<engine::Transform*> route, unsigned search, bool nextFrame);
  engine::Routine Follow(std::vector<engine::Transform*> route, unsigned search);
  engine::Routine Fares();
  void Found(const std::vector<engine::Transform*>& route);
  bool Shorter(const engine::Transform* checkpoint, std::size_t length);
  engine::Transform* NextFare(const engine::Transform* from);

  unsigned search_ = 0;
  int walking_ = 0;
  // The fewest checkpoints any route of this search took to reach each checkpoint.
  std::unordered_map<const engine::Transform*, std::size_t> reached_;
  bool arrived_ = false;
  int cruiseLimit_ = 0;
  int trips_ = 0;
};

}  // namespace game
