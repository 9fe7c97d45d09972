/*
 * Adds the health command, which changes one bus in the live save data and saves it at once.
 */
#include "app/SaveCommands.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "game/data/MainDataManager.h"

namespace app {
namespace {

bool ParseInt(const std::string& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so "12x" reads 12 but is refused
  // because end falls short. A number too large for int sets ec.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void AddSaveCommands(ScriptPlayer& player, engine::Engine&) {
  player.AddCommand("health", [](const std::vector<std::string>& args, std::string& message) {
    int bus = 0, health = 0;
    if (args.size() != 2 || !ParseInt(args[0], bus) || !ParseInt(args[1], health)) {
      message = "usage: health BUS VALUE";
      return ScriptResult::BadScript;
    }
    game::MainDataManager* store = game::MainDataManager::instance;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (!store || bus < 0 || static_cast<size_t>(bus) >= store->mainDataModel.busCustomizationData.size()) {
      message = "no saved bus " + args[0];
      return ScriptResult::BadScript;
    }
    store->mainDataModel.busCustomizationData[static_cast<size_t>(bus)].busHealth = health;
    store->SaveData(store->mainDataModel);
    message = "bus " + args[0] + " at health " + args[1];
    return ScriptResult::Pass;
  });
}

}  // namespace app
