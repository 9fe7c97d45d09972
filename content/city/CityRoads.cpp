/*
 * Turns a layout's open road pieces into a graph of one-way lanes, two per piece, and links each
 * to the lanes it may continue on. The first pass files lane indices by departure junction; the
 * second needs that list complete.
 */
#include "content/city/CityRoads.h"

namespace content {

game::RoadGraph MakeRoadGraph(const CityLayout& city) {
  game::RoadGraph g;
  g.laneOffset = kLaneOffset;
  g.roadHalfWidth = kRoadWidth * 0.5f;
  for (const CityJunction& j : city.junctions) g.junctions.push_back(j.centre);
  std::vector<std::vector<int>> leaving(city.junctions.size());
  for (const RoadSegment& s : city.segments) {
    if (!s.open) continue;
    for (bool forward : {true, false}) {
      game::RoadLane lane;
      lane.fromJunction = forward ? s.from : s.to;
      lane.toJunction = forward ? s.to : s.from;
      leaving[static_cast<size_t>(lane.fromJunction)].push_back(static_cast<int>(g.lanes.size()));
      g.lanes.push_back(lane);
    }
  }
  // Every arm but the way back; a dead end turns round.
  for (game::RoadLane& lane : g.lanes) {
    // A lane ending where this one began is the way back, so it is left out.
    for (int next : leaving[static_cast<size_t>(lane.toJunction)])
      if (g.lanes[static_cast<size_t>(next)].toJunction != lane.fromJunction) lane.next.push_back(next);
    if (lane.next.empty())
      for (int next : leaving[static_cast<size_t>(lane.toJunction)]) lane.next.push_back(next);
  }
  return g;
}

}  // namespace content
