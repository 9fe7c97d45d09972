#include "game/driving/Switch.h"

#include "engine/ui/Image.h"

namespace game {
namespace {

// Pictures are hidden by their component, so a picture may share the switch's own object.
void Show(engine::Image* image, bool shown) {
  if (image) image->SetEnabled(shown);
}

}  // namespace

void Switch::ON() {
  index = 1;
  Show(Off, true);
  Show(On, false);
}

void Switch::OFF() {
  index = 0;
  Show(On, true);
  Show(Off, false);
}

void Switch::OnFrame() {
  if (index == 1) Show(img, false);
  else if (index == 0) Show(img, true);
}

bool Switch::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "index") return false;
  out = static_cast<double>(index);
  return true;
}

}  // namespace game
