// The picture a panel's soft drop shadow is cut from: a quarter of a blurred
// rounded corner, full strength at texel (0, 0) out to the corner's radius,
// then fading to nothing at the far side. Its corners (radial) and its first
// row (stretched along the sides) make the ring round a panel, so the shadow
// costs one blend of the panel's area instead of several widening layers.
#pragma once

#include "engine/render/Texture.h"

namespace app {

// A size x size black picture: alpha 255 within solid (0..1 of a side) of the top-left
// texel, falling smoothly to 0 at the distance of one side.
engine::Texture MakeShadowFalloff(int size, float solid);

}  // namespace app
