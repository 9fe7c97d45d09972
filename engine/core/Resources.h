// Templates by folder name ("Buses"), as the game loads them at run time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class Resources {
 public:
  // Adds a template to a folder; the folder keeps the order of adding.
  void Add(const std::string& folder, std::shared_ptr<const Template> t) { folders_[folder].push_back(std::move(t)); }
  // Every template of a folder (empty when there is no such folder).
  std::vector<const Template*> LoadAll(std::string_view folder) const;
  // One template of a folder by name, or null.
  const Template* Load(std::string_view folder, std::string_view name) const;
  // Removes everything (tests).
  void Clear() { folders_.clear(); }

 private:
  std::map<std::string, std::vector<std::shared_ptr<const Template>>, std::less<>> folders_;
};

}  // namespace engine
