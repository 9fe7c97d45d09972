// Small pictures painted once for the run, so no asset files: the white ones (arrows, the
// hazard triangle, the tell-tale lamps) are tinted by their image; the coin and the prompt
// icons carry their own colours.
#pragma once

#include "engine/render/Texture.h"

namespace content {

struct Icons {
  engine::Texture arrowLeft;
  engine::Texture arrowRight;
  engine::Texture hazard;
  engine::Texture headLight;  // a lamp throwing its beam to the left
  engine::Texture cruise;     // a dial with its needle held up
  engine::Texture coin;
  engine::Texture notEnough;  // a coin with a red bar across it
  engine::Texture question;   // a gold disc with a question mark
  engine::Texture success;    // a green disc with a tick
};

const Icons& ButtonIcons();

}  // namespace content
