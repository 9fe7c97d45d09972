// The `inspector` script command.
#include "app/desktop/inspector/InspectorCommand.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "app/desktop/inspector/Inspector.h"
#include "engine/core/Engine.h"

namespace app {
namespace {

// Registers a script command that edits the same state as the inspector's windows. The first word
// picks the setting and the rest are its arguments. Bad arguments or an unknown path set a
// message, return BadScript and leave the state as it was. Only on and off go through the show
// callback.
constexpr const char* kUsage =
    "usage: inspector on|off | shapes on|off | navmesh on|off | range METRES | filter [TEXT] | open PATH | select PATH";

// Refers to the caller's words and message, so it must not outlive the call. Usage can be const
// and still write the message, since const does not reach through a reference.
struct Args {
  const std::vector<std::string>& words;
  std::string& message;

  ScriptResult Usage() const {
    message = kUsage;
    return ScriptResult::BadScript;
  }
  // The on/off word after a setting's name.
  ScriptResult Switch(bool& flag) const {
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) return Usage();
    flag = words[1] == "on";
    return ScriptResult::Pass;
  }
};

ScriptResult Lookup(engine::Engine& engine, const std::string& path, engine::SceneObject*& found, std::string& message) {
  found = engine.Find(path);
  if (found) return ScriptResult::Pass;
  message = "no object '" + path + "'";
  return ScriptResult::BadScript;
}

}  // namespace

void AddInspectorCommand(ScriptPlayer& player, engine::Engine& engine, Inspector& inspector,
                         std::function<void(bool)> show) {
  // The engine and the inspector are captured by reference and must live as long as the command
  // can run; show is copied.
  player.AddCommand("inspector", [&engine, &inspector, show](const std::vector<std::string>& words, std::string& message) {
    const Args args{words, message};
    if (words.empty()) return args.Usage();
    InspectorState& state = inspector.state();
    const std::string& what = words[0];
    if (what == "on" || what == "off") {
      if (words.size() != 1) return args.Usage();
      show(what == "on");
      return ScriptResult::Pass;
    }
    if (what == "shapes") return args.Switch(state.lines.shapes);
    if (what == "navmesh") return args.Switch(state.lines.navMesh);
    if (what == "range") {
      char* end = nullptr;
      const float metres = words.size() == 2 ? std::strtof(words[1].c_str(), &end) : 0.0f;
      // The word count is tested first because end is still null when the count is wrong. A word
      // such as 50m is refused since end stops at the m, and the negated comparison refuses NaN
      // too.
      if (words.size() != 2 || *end != '\0' || !(metres > 0)) return args.Usage();
      state.lines.range = metres;
      return ScriptResult::Pass;
    }
    if (what == "filter") {
      std::string text;
      for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
      // One place is kept for the closing zero, so the 128-character buffer takes at most 127.
      if (text.size() >= state.filter.size()) return args.Usage();
      std::fill(state.filter.begin(), state.filter.end(), '\0');
      std::copy(text.begin(), text.end(), state.filter.begin());
      return ScriptResult::Pass;
    }
    if (what == "open" || what == "select") {
      if (words.size() != 2) return args.Usage();
      engine::SceneObject* o = nullptr;
      if (ScriptResult r = Lookup(engine, words[1], o, message); r != ScriptResult::Pass) return r;
      if (what == "select") {
        state.selected = o;
        return ScriptResult::Pass;
      }
      // For C under B under A this opens C, B and A, as a closed parent would keep C out of the
      // list.
      for (engine::Transform* t = &o->transform(); t; t = t->parent()) state.open.insert(&t->object());
      return ScriptResult::Pass;
    }
    return args.Usage();
  });
}

}  // namespace app
