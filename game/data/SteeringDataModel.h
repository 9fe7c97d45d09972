// The saved records of one steering wheel and of one instrument cluster.
#pragma once

#include <cstdint>

namespace game {

struct SteeringDataModel {
  std::int32_t price = 0;
  bool isPurchased = false;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("price", self.price);
    v("isPurchased", self.isPurchased);
  }
};

struct InstrumentalClusterModel {
  std::int32_t price = 0;
  bool isPurchased = false;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("price", self.price);
    v("isPurchased", self.isPurchased);
  }
};

}  // namespace game
