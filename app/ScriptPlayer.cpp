/*
 * Reads a script line by line and turns each command into queued input, scene loads or property
 * reads, running frames so that the game can react. RunText stops at the first line that does not
 * pass; RunLine picks a handler by the first word, with the built-in verbs ahead of added
 * commands. Handlers find their objects through Resolve, and taps and drags go through PointAt,
 * which also checks that a player could reach the spot. BadScript marks a line that cannot be
 * carried out as written, Failed a game that is not in the state the line needs.
 */
#include "app/ScriptPlayer.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Property.h"
#include "engine/input/Input.h"
#include "engine/services/FileIO.h"
#include "engine/services/HostApplication.h"
#include "engine/services/TextEscape.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

constexpr int kScriptPointer = 1;  // scripts tap like a finger
// In game seconds; at 60 frames a second Scene gets a limit of about 7200 frames from it.
constexpr double kSceneTimeout = 120.0;
// The longest a script may make the game run in one command: an hour of game time (and a
// minute for a drag). Beyond that the frame counts stop meaning anything; it is a bad script.
constexpr double kMaxWaitSeconds = 3600.0;
// One hour at 60 frames a second: 3600 x 60.
constexpr double kMaxFrames = 216000.0;
constexpr double kMaxDragSeconds = 60.0;
constexpr double kMaxDragPixels = 100000.0;  // far off any screen, still exact as a float
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Whole frames to cover `seconds` of game time (seconds already checked against the maximum).
long FramesFor(double seconds, double frameSeconds) {
  // The small subtraction keeps rounding noise from adding a frame: 0.1 s in steps of 1/60 s can
  // come out a hair above 6, which ceil alone would make 7. A true fraction still rounds up, so
  // 0.11 s, or 6.6 frames, becomes 7.
  return static_cast<long>(std::ceil(seconds / frameSeconds - 1e-9));
}

// The offset of the word in its line lets RestFrom cut the original text instead of joining words
// again.
struct Word {
  std::string text;
  size_t begin;
};

// "  click  a" gives "click" at 2 and "a" at 9. A blank line gives an empty list.
std::vector<Word> SplitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

// The line from word k to its end, trailing blanks removed.
std::string RestFrom(const std::string& line, const std::vector<Word>& words, size_t k) {
  // No such word means an empty rest, so "type PATH" without a text empties the field.
  if (k >= words.size()) return "";
  // Blanks between the words survive: from "type field a  b" the rest from word 2 is "a  b" with
  // both blanks.
  std::string rest = line.substr(words[k].begin);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  return rest;
}

// A comment starts with '#' at the start of the line or after a blank, so colour tags survive.
std::string StripComment(const std::string& line) {
  // "print a #b" is cut after the blank, while "print a#b" stays whole.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

// Accepts the text only if all of it is one finite number. strtod reports range errors through
// errno without ever clearing it, hence the reset. The end pointer refuses "12px", and isfinite
// refuses "inf" and "nan", which strtod itself would take.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

// The names handled here win over component properties of the same name. After them the components
// are asked in order, and the first that knows the name answers.
bool ReadProperty(const engine::SceneObject& o, const std::string& name, engine::PropertyValue& out) {
  if (name == "active") {
    out = o.activeInHierarchy();
    return true;
  }
  if (name == "activeSelf") {
    out = o.activeSelf();
    return true;
  }
  if (name == "tag") {
    out = o.tag();
    return true;
  }
  if (name == "position") {
    // The three numbers form one text, so an expect on position compares strings and needs the
    // same single decimal, as in "1.0 2.0 3.0".
    const glm::vec3 p = o.transform().position();
    out = fmt::format("{:.1f} {:.1f} {:.1f}", p.x, p.y, p.z);
    return true;
  }
  for (const auto& c : o.components())
    if (c->ReadProperty(name, out)) return true;
  return false;
}

}  // namespace

// The return value tells whether the comparison could be made, and outcome whether it held. On
// false, message says why and outcome is left as it was.
bool CompareValues(const std::string& actual, bool actualIsNumber, const std::string& op, const std::string& expected,
                   bool& outcome, std::string& message) {
  double a = 0, e = 0;
  // A label showing "42" compares as the number a player reads.
  (void)actualIsNumber;
  // Both sides have to read as numbers: "42" equals "42.0", but "42 coins" is compared as text.
  const bool numeric = ParseNumber(actual, a) && ParseNumber(expected, e);
  if (op == "contains") {
    outcome = actual.find(expected) != std::string::npos;
    return true;
  }
  if (op == "==" || op == "!=") {
    // The tolerance grows with the expected value but never drops below one millionth: against
    // 1000000 a difference of 1 still passes, against 0.5 only 0.000001 does.
    const bool equal = numeric ? std::fabs(a - e) <= 1e-6 * std::max(1.0, std::fabs(e)) : actual == expected;
    outcome = op == "==" ? equal : !equal;
    return true;
  }
  if (op == "<" || op == "<=" || op == ">" || op == ">=") {
    if (!numeric) {
      message = fmt::format("'{}' needs numbers, got '{}' and '{}'", op, actual, expected);
      return false;
    }
    // Ordering has no tolerance, so a value a hair below the limit fails ">=" although "==" would
    // accept it.
    outcome = op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : a >= e;
    return true;
  }
  message = "unknown operator '" + op + "' (use == != < <= > >= contains)";
  return false;
}

ScriptPlayer::ScriptPlayer(engine::Engine& engine, ScriptContext context, std::ostream& out)
    : engine_(engine), context_(std::move(context)), out_(out) {
  // The undrawn frame falls back to the normal one, so the normal one has to be filled in first.
  // The default lambda holds this, so the player must stay at its address while it is in use.
  if (!context_.runFrame) context_.runFrame = [this] { engine_.Step(context_.frameSeconds); };
  if (!context_.runFrameUndrawn) context_.runFrameUndrawn = context_.runFrame;
}

// Adding a name again replaces the earlier command. A name that is also a built-in verb is never
// reached, because RunLine looks here last.
void ScriptPlayer::AddCommand(const std::string& name, Command command) { extra_[name] = std::move(command); }

ScriptResult ScriptPlayer::RunFile(const std::filesystem::path& file) {
  std::string error;
  auto text = engine::ReadWholeFile(file, &error);
  if (!text) {
    out_ << engine::EscapeControls("script: cannot read " + file.string() + ": " + error) << "\n";
    return ScriptResult::BadScript;
  }
  return RunText(*text, file.filename().string());
}

ScriptResult ScriptPlayer::RunText(std::string_view text, const std::string& name) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0, commands = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, so the number matches what an editor shows;
    // commands counts only the lines that are run.
    ++number;
    // getline removes only the newline, so a file with CRLF line ends would leave '\r' on the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string command = StripComment(line);
    // Besides skipping blank lines, this guarantees RunLine the one word it reads without
    // checking.
    if (SplitWords(command).empty()) continue;
    ++commands;
    out_ << engine::EscapeControls(fmt::format("{}:{}: {}", name, number, RestFrom(command, SplitWords(command), 0)))
         << "\n";
    std::string message;
    const ScriptResult r = RunLine(command, message);
    if (r == ScriptResult::Pass) {
      out_ << "  ok" << engine::EscapeControls(message.empty() ? "" : ": " + message) << "\n";
      continue;
    }
    out_ << fmt::format("  {}: {}\n", r == ScriptResult::Failed ? "FAILED" : "BAD SCRIPT", engine::EscapeControls(message));
    out_ << fmt::format("script {}: stopped at line {}\n", engine::EscapeControls(name), number);
    out_.flush();
    return r;
  }
  out_ << fmt::format("script {}: {} commands, all passed\n", engine::EscapeControls(name), commands);
  out_.flush();
  return ScriptResult::Pass;
}

void ScriptPlayer::Frames(long n) {
  for (long i = 0; i < n; ++i) context_.runFrame();
}

void ScriptPlayer::FastForward(long n) {
  if (n <= 0) return;
  // Starts at 1 to leave the last frame for runFrame: 60 frames are 59 undrawn ones and a normal
  // one.
  for (long i = 1; i < n; ++i) context_.runFrameUndrawn();
  context_.runFrame();  // the window shows where the game stands
}

ScriptResult ScriptPlayer::RunLine(const std::string& line, std::string& message) {
  const std::vector<Word> w = SplitWords(line);
  std::vector<std::string> words;
  for (const Word& x : w) words.push_back(x.text);
  const std::string& verb = words[0];
  const size_t n = words.size();
  auto usage = [&](const char* form) {
    message = std::string("usage: ") + form;
    return ScriptResult::BadScript;
  };

  if (verb == "scene") return n == 2 ? Scene(words[1], message) : usage("scene NAME");
  if (verb == "wait") {
    double s = 0;
    // The range is checked before FramesFor turns the seconds into a whole number, so that
    // conversion cannot overflow with an ordinary frame length.
    if (n != 2 || !ParseNumber(words[1], s) || s < 0 || s > kMaxWaitSeconds) return usage("wait SECONDS (0 to 3600)");
    Frames(FramesFor(s, context_.frameSeconds));
    return ScriptResult::Pass;
  }
  if (verb == "fastforward") {
    double s = 0;
    if (n != 2 || !ParseNumber(words[1], s) || s < 0 || s > kMaxWaitSeconds)
      return usage("fastforward SECONDS (0 to 3600)");
    FastForward(FramesFor(s, context_.frameSeconds));
    return ScriptResult::Pass;
  }
  if (verb == "frames") {
    double f = 0;
    // Compared with its floor to refuse parts of a frame: 2.5 is a bad script, while "2.0" and
    // "2e3" are accepted.
    if (n != 2 || !ParseNumber(words[1], f) || f < 0 || f > kMaxFrames || f != std::floor(f))
      return usage("frames N (0 to 216000)");
    Frames(static_cast<long>(f));
    return ScriptResult::Pass;
  }
  if (verb == "click" || verb == "press" || verb == "release")
    return n == 2 ? Pointer(verb, words[1], message) : usage("click|press|release PATH");
  if (verb == "drag") return n == 5 ? Drag(words, message) : usage("drag PATH DX DY SECONDS");
  if (verb == "key") return n == 3 ? Key(words, message) : usage("key NAME down|up");
  if (verb == "type") return n >= 2 ? Type(words[1], RestFrom(line, w, 2), message) : usage("type PATH TEXT...");
  if (verb == "host") return n >= 2 ? Host(words, RestFrom(line, w, 2), message) : usage("host METHOD ARG");
  // Expect gets the line without the verb. Four words are enough, since the value may be left out
  // to test for an empty text.
  if (verb == "expect") return n >= 4 ? Expect(RestFrom(line, w, 1), message) : usage("expect PATH PROPERTY OP VALUE");
  if (verb == "print") return (n == 2 || n == 3) ? Print(words, message) : usage("print PATH [PROPERTY]");
  if (verb == "save") {
    auto text = engine::ReadWholeFile(context_.saveFile);
    // A save that is not there yet is reported in the message but does not stop the script.
    message = text ? *text : "(no save file at " + context_.saveFile.string() + ")";
    return ScriptResult::Pass;
  }
  if (verb == "screenshot") {
    if (n != 2) return usage("screenshot FILE");
    // Passing here lets the same script run with and without a window.
    if (!context_.screenshot) {
      message = "no window in headless mode; no picture taken";
      return ScriptResult::Pass;
    }
    if (!context_.screenshot(words[1])) {
      message = "could not write " + words[1];
      return ScriptResult::Failed;
    }
    message = "wrote " + words[1];
    return ScriptResult::Pass;
  }
  if (auto it = extra_.find(verb); it != extra_.end())
    return it->second(std::vector<std::string>(words.begin() + 1, words.end()), message);
  message = "unknown command '" + verb + "'";
  return ScriptResult::BadScript;
}

// Only a Pass makes found usable. A name without a slash is looked for among active objects and
// must fit exactly one; with two matches the script has to give a path, so a command never acts on
// an arbitrary one of them.
ScriptResult ScriptPlayer::Resolve(const std::string& path, engine::SceneObject*& found, std::string& message) {
  if (path.find('/') != std::string::npos) {
    found = engine_.world().FindPath(path);
    if (!found) message = "no object at path '" + path + "'";
    return found ? ScriptResult::Pass : ScriptResult::BadScript;
  }
  const auto all = engine_.world().FindAllActive(path);
  if (all.size() == 1) {
    found = all[0];
    return ScriptResult::Pass;
  }
  message = all.empty() ? "no active object named '" + path + "'"
                        : fmt::format("'{}' names {} active objects; use a path", path, all.size());
  return ScriptResult::BadScript;
}

// The optional found is written as soon as the object is resolved, before the checks on whether it
// can be tapped. The point is fit for a tap only when the result is Pass, since it is already set
// when the cover check fails.
ScriptResult ScriptPlayer::PointAt(const std::string& path, glm::vec2& point, std::string& message,
                                   engine::SceneObject** found) {
  engine::SceneObject* o = nullptr;
  if (ScriptResult r = Resolve(path, o, message); r != ScriptResult::Pass) return r;
  if (found) *found = o;
  const auto* rect = o->GetComponent<engine::UIElement>();
  // An object without a rectangle can never be tapped, so that is a mistake in the script. A
  // hidden one may show later in the game, so that counts as Failed.
  if (!rect) {
    message = "'" + path + "' is not on screen (no UI rectangle)";
    return ScriptResult::BadScript;
  }
  if (!o->activeInHierarchy()) {
    message = "'" + path + "' is hidden";
    return ScriptResult::Failed;
  }
  point = rect->ScreenRect().center();
  // A player can only tap what is on top: the press must land on this object or one of its own.
  engine::SceneObject* target = engine_.ui().PressTargetAt(point);
  // Kinship counts in both directions: a button passes when its child label takes the press, and a
  // label passes when the button above it does.
  const bool mine = target && (target->transform().IsChildOf(o->transform()) || o->transform().IsChildOf(target->transform()));
  if (!mine) {
    message = "'" + path + "' cannot be tapped: " + (target ? "covered by '" + target->Path() + "'" : "nothing there takes a tap");
    return ScriptResult::Failed;
  }
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Scene(const std::string& name, std::string& message) {
  // A load the player already started (a button) is waited for, not started again.
  const bool started = engine_.scenes().loading() && engine_.scenes().pendingScene() == name;
  // Short-circuits when this very scene is already on its way. Otherwise a refusal by LoadScene is
  // reported as an unknown name.
  if (!started && !engine_.scenes().LoadScene(name)) {
    message = "no scene named '" + name + "'";
    return ScriptResult::BadScript;
  }
  // Frames run far faster than real time headless; a load prepared on a worker thread
  // needs real time, so the wait sleeps a little between frames (up to a minute).
  const long limit = static_cast<long>(kSceneTimeout / context_.frameSeconds);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Gives up only when both limits are used up. With pauses of a millisecond, 7200 quick headless
  // frames may pass in well under a minute, and the deadline then keeps the loop waiting for the
  // worker thread; when frames are slow, the frame limit keeps it going past the minute.
  for (long i = 0; engine_.scenes().loading() && (i < limit || std::chrono::steady_clock::now() < deadline); ++i) {
    context_.runFrame();
    if (engine_.scenes().loading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (engine_.scenes().loading()) {
    message = "scene '" + name + "' did not finish loading";
    return ScriptResult::Failed;
  }
  context_.runFrame();  // the new scene's first frame
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Pointer(const std::string& verb, const std::string& path, std::string& message) {
  glm::vec2 p;
  // This applies to release as well, so the object has to be reachable at that moment too, even
  // though an earlier press found it.
  if (ScriptResult r = PointAt(path, p, message); r != ScriptResult::Pass) return r;
  engine::Input& input = engine_.input();
  // A click runs both halves, a press only the first and a release only the second. Each half gets
  // a frame of its own, so the game sees the finger down before it sees it lifted.
  if (verb != "release") {
    input.QueuePointer({engine::PointerPhase::Down, kScriptPointer, p});
    context_.runFrame();
  }
  if (verb != "press") {
    input.QueuePointer({engine::PointerPhase::Up, kScriptPointer, p});
    context_.runFrame();
  }
  message.clear();
  return ScriptResult::Pass;
}

// RunLine has made sure of all five words. The numbers are checked before anything is pressed, so
// a bad line leaves no finger down.
ScriptResult ScriptPlayer::Drag(const std::vector<std::string>& words, std::string& message) {
  double dx = 0, dy = 0, seconds = 0;
  if (!ParseNumber(words[2], dx) || !ParseNumber(words[3], dy) || !ParseNumber(words[4], seconds) || seconds < 0 ||
      seconds > kMaxDragSeconds || std::fabs(dx) > kMaxDragPixels || std::fabs(dy) > kMaxDragPixels) {
    message = "usage: drag PATH DX DY SECONDS (offsets up to 100000 pixels, 0 to 60 seconds)";
    return ScriptResult::BadScript;
  }
  glm::vec2 start;
  engine::SceneObject* o = nullptr;
  if (ScriptResult r = PointAt(words[1], start, message, &o); r != ScriptResult::Pass) return r;
  // The offset is in canvas pixels; the pointer moves in screen pixels.
  const auto* rect = o->GetComponent<engine::UIElement>();
  // The rectangles are read before the press, so the path stays the same even if the element moves
  // along with the pointer.
  const engine::Rect canvasRect = rect->CanvasRect(), screenRect = rect->ScreenRect();
  // An element 300 wide on the canvas and 200 on screen gives 2/3, so a DX of 90 moves the pointer
  // 60 screen pixels. The widths set the scale for both axes; a canvas width of 0 leaves the
  // offset unscaled.
  const float scale = canvasRect.w > 0 ? screenRect.w / canvasRect.w : 1.0f;
  const glm::vec2 offset = glm::vec2(static_cast<float>(dx), static_cast<float>(dy)) * scale;
  engine::Input& input = engine_.input();
  input.QueuePointer({engine::PointerPhase::Down, kScriptPointer, start});
  context_.runFrame();
  // A drag of 0 seconds still makes one move, and 0.5 s at 60 frames a second makes 30.
  const long steps = std::max(1L, FramesFor(seconds, context_.frameSeconds));
  for (long i = 1; i <= steps; ++i) {
    // Each position is worked out from the start and not from the last one, so rounding does not
    // add up. At the last step the fraction is 1, and the finger is lifted exactly where the last
    // move put it.
    input.QueuePointer({engine::PointerPhase::Move, kScriptPointer, start + offset * (static_cast<float>(i) / steps)});
    context_.runFrame();
  }
  input.QueuePointer({engine::PointerPhase::Up, kScriptPointer, start + offset});
  context_.runFrame();
  message.clear();
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Key(const std::vector<std::string>& words, std::string& message) {
  const auto key = engine::KeyFromName(words[1]);
  if (!key || (words[2] != "down" && words[2] != "up")) {
    message = "usage: key NAME down|up (NAME: Escape, Space, Return, W, Up, 3, ...)";
    return ScriptResult::BadScript;
  }
  // Nothing here lets the key go again: a script holds it by sending down, waiting, and then
  // sending up itself.
  engine_.input().QueueKey(*key, words[2] == "down");
  context_.runFrame();
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Type(const std::string& path, const std::string& text, std::string& message) {
  engine::SceneObject* o = nullptr;
  // Typing needs the object but no spot to tap, so unlike click it does not ask whether something
  // covers the field.
  if (ScriptResult r = Resolve(path, o, message); r != ScriptResult::Pass) return r;
  auto* input = o->GetComponent<engine::TextInput>();
  if (!input) {
    message = "'" + path + "' is not a text field";
    return ScriptResult::BadScript;
  }
  if (!input->interactable) {
    message = "'" + path + "' does not take typing";
    return ScriptResult::Failed;
  }
  // As a player would: focus, type the text over what was there, then leave the field.
  input->Focus();
  input->SetText(text);
  input->EndEdit();
  // The game gets a frame to react to the new text before the next command looks at it.
  context_.runFrame();
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Host(const std::vector<std::string>& words, const std::string& rest, std::string& message) {
  engine::HostApplication* host = engine_.host();
  if (!host) {
    message = "this run has no host application";
    return ScriptResult::BadScript;
  }
  // Asked first so that a misspelled method stops the script instead of going by unnoticed.
  if (!host->HasCallback(words[1])) {
    message = "the game takes no host callback '" + words[1] + "'";
    return ScriptResult::BadScript;
  }
  // The argument is the raw text after the method name, inner blanks included, and is empty when
  // none was given.
  host->DeliverCallback(words[1], rest);
  context_.runFrame();
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Expect(const std::string& rest, std::string& message) {
  const std::vector<Word> w = SplitWords(rest);
  // These three words are certain, because RunLine passes on only lines of four or more with the
  // verb. With no word after them the expected value is empty.
  const std::string& path = w[0].text;
  const std::string& property = w[1].text;
  const std::string& op = w[2].text;
  const std::string expected = RestFrom(rest, w, 3);
  engine::SceneObject* o = nullptr;
  if (ScriptResult r = Resolve(path, o, message); r != ScriptResult::Pass) return r;
  engine::PropertyValue value;
  if (!ReadProperty(*o, property, value)) {
    message = "'" + path + "' shows no property '" + property + "'";
    return ScriptResult::BadScript;
  }
  const std::string actual = engine::PropertyToString(value);
  bool outcome = false;
  // A comparison that makes no sense, such as "<" on a text, is the script's mistake; only one
  // that was made and did not hold is a failure.
  if (!CompareValues(actual, std::holds_alternative<double>(value), op, expected, outcome, message))
    return ScriptResult::BadScript;
  if (!outcome) {
    message = fmt::format("{} {}: expected {} '{}', actual '{}'", path, property, op, expected, actual);
    return ScriptResult::Failed;
  }
  message.clear();
  return ScriptResult::Pass;
}

ScriptResult ScriptPlayer::Print(const std::vector<std::string>& words, std::string& message) {
  engine::SceneObject* o = nullptr;
  if (ScriptResult r = Resolve(words[1], o, message); r != ScriptResult::Pass) return r;
  engine::PropertyValue value;
  // With a property named, an unknown one is an error. Without one, the object is described by
  // path, state, component types and whichever of a few common properties it has.
  if (words.size() == 3) {
    if (!ReadProperty(*o, words[2], value)) {
      message = "'" + words[1] + "' shows no property '" + words[2] + "'";
      return ScriptResult::BadScript;
    }
    message = words[2] + " = " + engine::PropertyToString(value);
    return ScriptResult::Pass;
  }
  message = o->Path() + (o->activeInHierarchy() ? " (active)" : " (inactive)");
  for (const auto& c : o->components()) message += " [" + c->TypeName() + "]";
  for (const char* p : {"text", "value", "isOn", "interactable"})
    if (ReadProperty(*o, p, value)) message += std::string(" ") + p + "=" + engine::PropertyToString(value);
  return ScriptResult::Pass;
}

}  // namespace app
