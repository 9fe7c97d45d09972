// The statistics of one ride, as the control hub counts them.
#pragma once

namespace game {

struct RideStats {
  int time = 0;  // seconds on the ride clock
  int trafficObey = 0;
  int trafficDisobey = 0;
  int towCount = 0;
  int crash = 0;
};

}  // namespace game
