// Gear names as they travel between parts, and the city-name lookup of the stop lists.
#include <gtest/gtest.h>

#include "game/core/Enums.h"
#include "game/data/CityNameStops.h"

namespace game {
namespace {

// Checks two lookups that need their text to match exactly. Four gear states are turned into names
// and back, and near misses in case, spacing or length must be refused. The stop lists each get a
// different number, so a city name that reaches the wrong list shows up as the wrong number, while
// an unknown name must give a null pointer.
TEST(GearNames, RoundTripAndRejectNearMisses) {
  for (GearState g : {GearState::Reverse, GearState::Drive, GearState::Parking, GearState::Neutral})
    EXPECT_EQ(GearFromName(GearName(g)), g);
  EXPECT_STREQ(GearName(GearState::Drive), "Drive");
  for (const char* bad : {"", "drive", "DRIVE", "Drive ", "Park", "N"}) EXPECT_FALSE(GearFromName(bad)) << bad;
}

TEST(CityNameStops, ButtonNamesPickTheirOwnLists) {
  CityNameStops s;
  // The order matters: the first ten entries are the source lists in the order of the cities
  // array, the next ten their destination lists, so city i owns entries i and i + 10.
  std::vector<std::string> CityNameStops::*fields[] = {
      &CityNameStops::LosAngels, &CityNameStops::Boston, &CityNameStops::Buenos_Aries, &CityNameStops::Moscow,
      &CityNameStops::Dubai, &CityNameStops::CapeTown, &CityNameStops::Mumbai, &CityNameStops::Bejing,
      &CityNameStops::Sydney, &CityNameStops::Paris, &CityNameStops::LosAngelsDestiny,
      &CityNameStops::BostonDestiny, &CityNameStops::Buenos_AriesDestiny, &CityNameStops::MoscowDestiny,
      &CityNameStops::DubaiDestiny, &CityNameStops::CapeTownDestiny, &CityNameStops::MumbaiDestiny,
      &CityNameStops::BejingDestiny, &CityNameStops::SydneyDestiny, &CityNameStops::ParisDestiny};
  for (int i = 0; i < 20; ++i) (s.*fields[i]) = {std::to_string(i)};

  const char* cities[] = {"LOS ANGELS", "BOSTON", "BUENOS ARIES", "MOSCOW", "DUBAI",
                          "CAPE TOWN",  "MUMBAI", "BEJING",       "SYDNEY", "PARIS"};
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(s.SourceStops(cities[i]), nullptr) << cities[i];
    ASSERT_NE(s.DestinationStops(cities[i]), nullptr) << cities[i];
    EXPECT_EQ(s.SourceStops(cities[i])->front(), std::to_string(i)) << cities[i];
    EXPECT_EQ(s.DestinationStops(cities[i])->front(), std::to_string(i + 10)) << cities[i];
  }
  // The lookup knows only the game's own spelling: "LOS ANGELS" and "BEJING" are found, the usual
  // spellings are not.
  for (const char* bad : {"Paris", "PARIS ", "LOS ANGELES", "BEIJING", "CAPETOWN", ""}) {
    EXPECT_EQ(s.SourceStops(bad), nullptr) << bad;
    EXPECT_EQ(s.DestinationStops(bad), nullptr) << bad;
  }
}

}  // namespace
}  // namespace game
