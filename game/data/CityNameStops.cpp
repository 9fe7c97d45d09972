// Maps the city button names to their stop lists.
#include "game/data/CityNameStops.h"

#include <array>

namespace game {
namespace {

// Each row holds pointers to members instead of lists, so one constexpr table serves every
// CityNameStops object; a pointer is resolved only against the object a lookup is called on.
struct CityLists {
  std::string_view button;
  std::vector<std::string> CityNameStops::*source;
  std::vector<std::string> CityNameStops::*destination;
};

// The names are the city buttons' own, spelling included.
constexpr std::array<CityLists, 10> kCities{{
    {"LOS ANGELS", &CityNameStops::LosAngels, &CityNameStops::LosAngelsDestiny},
    {"BOSTON", &CityNameStops::Boston, &CityNameStops::BostonDestiny},
    {"BUENOS ARIES", &CityNameStops::Buenos_Aries, &CityNameStops::Buenos_AriesDestiny},
    {"MOSCOW", &CityNameStops::Moscow, &CityNameStops::MoscowDestiny},
    {"DUBAI", &CityNameStops::Dubai, &CityNameStops::DubaiDestiny},
    {"CAPE TOWN", &CityNameStops::CapeTown, &CityNameStops::CapeTownDestiny},
    {"MUMBAI", &CityNameStops::Mumbai, &CityNameStops::MumbaiDestiny},
    {"BEJING", &CityNameStops::Bejing, &CityNameStops::BejingDestiny},
    {"SYDNEY", &CityNameStops::Sydney, &CityNameStops::SydneyDestiny},
    {"PARIS", &CityNameStops::Paris, &CityNameStops::ParisDestiny},
}};

// Compares whole strings, case included, so "PARIS" matches and "Paris" does not. The returned
// pointer stays valid because kCities has static storage.
const CityLists* Find(std::string_view city) {
  for (const CityLists& c : kCities)
    if (c.button == city) return &c;
  return nullptr;
}

}  // namespace

// The result points into this object and lives no longer than it does. A known city without stops
// gives a pointer to an empty vector, so null means only that the name is unknown.
const std::vector<std::string>* CityNameStops::SourceStops(std::string_view city) const {
  const CityLists* c = Find(city);
  return c ? &(this->*(c->source)) : nullptr;
}

const std::vector<std::string>* CityNameStops::DestinationStops(std::string_view city) const {
  const CityLists* c = Find(city);
  return c ? &(this->*(c->destination)) : nullptr;
}

}  // namespace game
