// The stop names of the ten cities: a source list and a destination list each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CityNameStops {
  std::vector<std::string> LosAngels;
  std::vector<std::string> Boston;
  std::vector<std::string> Buenos_Aries;
  std::vector<std::string> Moscow;
  std::vector<std::string> Dubai;
  std::vector<std::string> CapeTown;
  std::vector<std::string> Mumbai;
  std::vector<std::string> Bejing;
  std::vector<std::string> Sydney;
  std::vector<std::string> Paris;
  std::vector<std::string> LosAngelsDestiny;
  std::vector<std::string> BostonDestiny;
  std::vector<std::string> Buenos_AriesDestiny;
  std::vector<std::string> MoscowDestiny;
  std::vector<std::string> DubaiDestiny;
  std::vector<std::string> CapeTownDestiny;
  std::vector<std::string> MumbaiDestiny;
  std::vector<std::string> BejingDestiny;
  std::vector<std::string> SydneyDestiny;
  std::vector<std::string> ParisDestiny;

  // The source list for a city button name such as "PARIS"; exact names only, else null.
  const std::vector<std::string>* SourceStops(std::string_view city) const;
  // The destination list for a city button name; exact names only, else null.
  const std::vector<std::string>* DestinationStops(std::string_view city) const;
};

}  // namespace game
