// Small pictures painted once for the run, so no asset files: the white ones (arrows, the
// hazard triangle, the tell-tale lamps) are tinted by their image; the coin and the prompt
// icons carry their own colours.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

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

// Puts an icon in the middle of a control, in place of its caption when it has one (the
// label "<name>Text"); taps still reach the control.
engine::Image& PutIcon(engine::SceneObject& control, const engine::Texture& icon, float size,
                       engine::Color tint = engine::Color::White());

}  // namespace content
