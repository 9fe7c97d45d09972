// Length of a navigation path.
#include "engine/navigation/NavPath.h"

namespace engine {

float NavPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace engine
