// A colour as four float components in 0..1, the way catalogs author paint.
#pragma once

#include "engine/render/Color.h"

namespace game {

using Color = engine::Color;

}  // namespace game
