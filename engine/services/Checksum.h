// A 64-bit FNV-1a checksum, for telling a damaged cache file from a whole one
// (not for anything an attacker chooses).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

struct Fnv1a64 {
  std::uint64_t value = 1469598103934665603ull;
  // Feeds bytes in; the same bytes in the same order give the same value.
  void Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  // Feeds in a plain value's bytes.
  template <typename T>
  void AddValue(const T& v) {
    Add(&v, sizeof(T));
  }
};

// The checksum of some bytes.
inline std::uint64_t Checksum64(std::string_view bytes) {
  Fnv1a64 f;
  f.Add(bytes.data(), bytes.size());
  return f.value;
}

}  // namespace engine
