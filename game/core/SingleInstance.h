// The rule every long-lived manager follows: the first one becomes the
// instance; a second one destroys its own scene object and does nothing more.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

// Claims the instance slot for self. A second instance destroys its own object and gets false.
template <class T>
bool ClaimSingleInstance(T*& slot, T* self) {
  if (slot && slot != self) {
    self->engine().Destroy(self->object());
    return false;
  }
  slot = self;
  return true;
}

// Frees the slot when the instance itself goes away.
template <class T>
void ReleaseSingleInstance(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace game
