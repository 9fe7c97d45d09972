// Scripted play: one command per line against the running game, the way a
// player would act (taps, drags, keys, waits) plus checks on what is shown.
// Exit codes: 0 all passed, 1 a check failed, 2 the script itself is wrong.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

struct ScriptContext {
  std::function<void()> runFrame;                     // advances the game one frame
  std::function<void()> runFrameUndrawn;              // one frame not drawn; null: runFrame
  double frameSeconds = 1.0 / 60.0;                   // game time of one frame
  std::filesystem::path saveFile;                     // printed by `save`
  std::function<bool(const std::string&)> screenshot;  // null when there is no window
};

enum class ScriptResult { Pass = 0, Failed = 1, BadScript = 2 };

class ScriptPlayer {
 public:
  // A command's own words after its name; returns the outcome and sets a message.
  using Command = std::function<ScriptResult(const std::vector<std::string>& args, std::string& message)>;

  ScriptPlayer(engine::Engine& engine, ScriptContext context, std::ostream& out);

  // Plays a script file.
  ScriptResult RunFile(const std::filesystem::path& file);
  // Plays script text; name is used in messages.
  ScriptResult RunText(std::string_view text, const std::string& name);
  // Adds a command that a feature brings (the autopilot, for one).
  void AddCommand(const std::string& name, Command command);

 private:
  ScriptResult RunLine(const std::string& line, std::string& message);
  ScriptResult Resolve(const std::string& path, engine::SceneObject*& found, std::string& message);
  // The screen point a finger would tap on an element (and the element), if it can be tapped.
  ScriptResult PointAt(const std::string& path, glm::vec2& point, std::string& message,
                       engine::SceneObject** found = nullptr);
  void Frames(long n);
  // Game time runs as in `wait`, but only the last frame is drawn.
  void FastForward(long n);
  ScriptResult Scene(const std::string& name, std::string& message);
  ScriptResult Pointer(const std::string& verb, const std::string& path, std::string& message);
  ScriptResult Drag(const std::vector<std::string>& words, std::string& message);
  ScriptResult Key(const std::vector<std::string>& words, std::string& message);
  ScriptResult Type(const std::string& path, const std::string& text, std::string& message);
  ScriptResult Host(const std::vector<std::string>& words, const std::string& rest, std::string& message);
  ScriptResult Expect(const std::string& rest, std::string& message);
  ScriptResult Print(const std::vector<std::string>& words, std::string& message);

  engine::Engine& engine_;
  ScriptContext context_;
  std::ostream& out_;
  std::map<std::string, Command> extra_;
};

// Compares an actual value (as text) with an expected one: numbers as numbers, else as text.
// Returns false with a message for an operator that does not apply.
bool CompareValues(const std::string& actual, bool actualIsNumber, const std::string& op, const std::string& expected,
                   bool& outcome, std::string& message);

}  // namespace app
