#include "game/ride/DistanceText.h"

#include <fmt/format.h>

namespace game {

// The figure counts hundreds of metres, so a tenth of it is kilometres to one decimal.
std::string DistanceText(int figure) { return fmt::format("{}.{} km", figure / 10, (figure < 0 ? -figure : figure) % 10); }

}  // namespace game
