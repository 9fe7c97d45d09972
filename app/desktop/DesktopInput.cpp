// Turns SDL's events into the engine's input; the control table says what
// each key and pad control presses.
#include "app/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/desktop/input/ControlPresser.h"
#include "app/desktop/input/MenuFocus.h"
#include "app/desktop/input/SdlKeys.h"
#include "app/desktop/input/Shortcuts.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/driving/PedalKeys.h"

namespace app {
namespace {

constexpr float kStickDeadZone = 0.15f;

// What one table row does, whichever device it came from.
struct Binding {
  ShortcutAction action;
  const char* control;
  int value;
  int pointerId;
  bool fromPad;
};

// A row being held, and the finger it holds down.
struct RowState {
  HeldPointer finger;
  bool active = false;
  bool onWheel = false;  // a steering row that drags the wheel instead of a turn button
  bool keyHeld = false;  // keyboard rows: the row's key, and its second key, held down
  bool altHeld = false;
};

float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

float DeadZone(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; }

bool IsPress(ShortcutAction a) { return a == ShortcutAction::Press || a == ShortcutAction::Steer; }

std::optional<FocusDirection> ArrowDirection(engine::Key key) {
  switch (key) {
    case engine::Key::Up: return FocusDirection::Up;
    case engine::Key::Right: return FocusDirection::Right;
    case engine::Key::Down: return FocusDirection::Down;
    case engine::Key::Left: return FocusDirection::Left;
    default: return std::nullopt;
  }
}

}  // namespace

struct DesktopInputState {
  explicit DesktopInputState(engine::Engine& e) : engine(e), presser(e), focus(e) {
    keyRows.resize(KeyShortcuts().size());
    padRows.resize(PadShortcuts().size());
  }
  ~DesktopInputState() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
  }

  engine::Engine& engine;
  ControlPresser presser;
  MenuFocus focus;
  std::vector<RowState> keyRows;
  std::vector<RowState> padRows;
  std::map<SDL_FingerID, int> fingers;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  float leftTrigger = 0, rightTrigger = 0, stickX = 0, stickY = 0;
  bool help = false;
  bool inspector = false;
  bool shift = false;        // a Shift key is down (Tab steps back)
  bool padAOnFocus = false;  // the pad's A went down on the menu highlight, not the engine button
  bool wasDriving = false;

  bool Typing() const { return engine.ui().focus() != nullptr; }

  // The frame-rate label shows while the inspector is open.
  void ShowInspector(bool on) {
    inspector = on;
    engine.ui().developerOverlay = on;
  }

  Binding KeyBinding(size_t row) const {
    const KeyShortcut& k = KeyShortcuts()[row];
    return {k.action, k.control, k.value, kKeyPointerBase + static_cast<int>(row), false};
  }
  Binding PadBinding(size_t row) const {
    const PadShortcut& p = PadShortcuts()[row];
    return {p.action, p.target, p.value, kPadPointerBase + static_cast<int>(row), true};
  }

  // Steering rows in wheel mode turn the wheel one way or the other together.
  int WheelDirection(int& pointerId) const {
    int direction = 0;
    pointerId = -1;
    auto add = [&](const std::vector<RowState>& rows, bool pad) {
      for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].active || !rows[i].onWheel) continue;
        const Binding b = pad ? PadBinding(i) : KeyBinding(i);
        direction += b.value;
        if (pointerId < 0) pointerId = b.pointerId;
      }
    };
    add(keyRows, false);
    add(padRows, true);
    return std::clamp(direction, -1, 1);
  }

  void SteerWheel(double seconds) {
    int pointerId = -1;
    const int direction = WheelDirection(pointerId);
    if (direction != 0 || presser.wheelHeld()) presser.SteerWheel(direction, pointerId, seconds);
  }

  // Presses what a held row holds: its control, or for steering the wheel when there are no turn buttons.
  void Hold(const Binding& b, RowState& s) {
    s.finger.pointerId = b.pointerId;
    if (b.action == ShortcutAction::Steer && !presser.CentreOf(b.control) && presser.CentreOf(kSteeringWheel)) {
      s.onWheel = true;
      SteerWheel(0.0);
      return;
    }
    presser.SetHeld(s.finger, b.control, true);
  }

  void Activate(const Binding& b, RowState& s) {
    s.active = true;
    switch (b.action) {
      case ShortcutAction::Press:
      case ShortcutAction::Steer: Hold(b, s); break;
      case ShortcutAction::Gear: presser.SwipeToGear(b.value, b.pointerId); break;
      case ShortcutAction::GearStep: presser.SwipeGears(b.value, b.pointerId); break;
      case ShortcutAction::Back:
        // The Escape key itself carries the back action in the engine; a pad has no key for it.
        if (b.fromPad) engine.input().QueueBack();
        break;
      case ShortcutAction::ToggleHelp: help = !help; break;
      case ShortcutAction::ToggleInspector: ShowInspector(!inspector); break;
      case ShortcutAction::FocusStep: focus.Step(shift ? -b.value : b.value); break;
      case ShortcutAction::FocusPress:
        // While driving, Enter only presses once Tab has shown what it would press.
        if (focus.ShownRect() || !focus.DrivingControlsReachable()) focus.Press(true);
        else focus.Step(0);
        break;
      case ShortcutAction::FocusMove: focus.Move(static_cast<FocusDirection>(b.value)); break;
      case ShortcutAction::Game: break;
    }
  }

  void Deactivate(const Binding& b, RowState& s) {
    s.active = false;
    if (b.action == ShortcutAction::FocusPress) focus.Press(false);
    if (!IsPress(b.action)) return;
    presser.SetHeld(s.finger, b.control, false);
    if (s.onWheel) {
      s.onWheel = false;
      SteerWheel(0.0);
    }
  }

  void SetRow(size_t row, bool pad, bool want) {
    RowState& s = pad ? padRows[row] : keyRows[row];
    if (want == s.active) return;
    const Binding b = pad ? PadBinding(row) : KeyBinding(row);
    if (want) Activate(b, s);
    else Deactivate(b, s);
  }

  bool Key(const SDL_KeyboardEvent& e, bool down) {
    const auto key = KeyFromScancode(e.keysym.scancode);
    if (!key) return false;
    const bool typing = Typing();
    const bool fieldKey = *key == engine::Key::Backspace || *key == engine::Key::Return || *key == engine::Key::Escape;
    // While typing, letters belong to the text field (they arrive as text input), not to the bus.
    if (!down || !typing || fieldKey) {
      if (e.repeat == 0 || (typing && *key == engine::Key::Backspace)) engine.input().QueueKey(*key, down);
    }
    shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    // Off the road the arrows move the menu highlight (held, they keep moving it).
    if (const auto arrow = ArrowDirection(*key); arrow && down && !typing && !focus.DrivingControlsReachable()) {
      focus.Move(*arrow);
      return true;
    }
    if (e.repeat != 0) return true;
    const auto rows = KeyShortcuts();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].key != *key && rows[i].altKey != *key) continue;
      RowState& s = keyRows[i];
      const bool toggle = rows[i].action == ShortcutAction::ToggleHelp || rows[i].action == ShortcutAction::ToggleInspector;
      if (down && typing && !toggle) continue;
      (rows[i].key == *key ? s.keyHeld : s.altHeld) = down;
      SetRow(i, false, s.keyHeld || s.altHeld);
    }
    return true;
  }

  // Mouse positions come in window points; the engine's screen is in drawable pixels.
  glm::vec2 MousePoint(Uint32 windowId, int x, int y) const {
    glm::vec2 scale{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int w = 0, h = 0, pw = 0, ph = 0;
      SDL_GetWindowSize(window, &w, &h);
      SDL_GL_GetDrawableSize(window, &pw, &ph);
      if (w > 0 && h > 0 && pw > 0 && ph > 0) scale = {static_cast<float>(pw) / w, static_cast<float>(ph) / h};
    }
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
  }

  void Pointer(engine::PointerPhase phase, int id, glm::vec2 at) {
    focus.Hide();  // a pointer in use: the highlight would only be in the way
    engine.input().QueuePointer({phase, id, at});
  }

  // Off the road the pad's A and d-pad work the menu highlight instead of the engine and gears.
  bool PadFocus(PadControl control, bool down) {
    if (control == PadControl::A && !down && padAOnFocus) {
      padAOnFocus = false;
      focus.Press(false);
      return true;
    }
    if (!down || focus.DrivingControlsReachable()) return false;
    switch (control) {
      case PadControl::A:
        padAOnFocus = true;
        focus.Press(true);
        return true;
      case PadControl::DpadUp: focus.Move(FocusDirection::Up); return true;
      case PadControl::DpadDown: focus.Move(FocusDirection::Down); return true;
      default: return false;
    }
  }

  bool Finger(const SDL_TouchFingerEvent& e, engine::PointerPhase phase) {
    const glm::vec2 at = glm::vec2(e.x, e.y) * engine.input().screenSize();
    auto it = fingers.find(e.fingerId);
    if (it == fingers.end()) {
      if (phase != engine::PointerPhase::Down) return false;
      int id = 1;  // the lowest free id, as a phone numbers its touches
      for (bool taken = true; taken; ) {
        taken = std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; });
        if (taken) ++id;
      }
      it = fingers.emplace(e.fingerId, id).first;
    }
    Pointer(phase, it->second, at);
    if (phase == engine::PointerPhase::Up) fingers.erase(it);
    return true;
  }

  void PadRowsFor(PadControl control, bool want) {
    const auto rows = PadShortcuts();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].control == control) SetRow(i, true, want);
  }

  void PadAxes() {
    engine.input().SetPadAxis("Horizontal", DeadZone(stickX));
    const float pedals = rightTrigger - leftTrigger;
    const float stick = -DeadZone(stickY);  // SDL's stick y points down
    engine.input().SetPadAxis("Vertical", std::fabs(pedals) > std::fabs(stick) ? pedals : stick);
    engine.input().SetPadAxis(game::PedalKeys::kThrottleAxis, rightTrigger);
    engine.input().SetPadAxis(game::PedalKeys::kBrakeAxis, leftTrigger);
    PadRowsFor(PadControl::RightTrigger, rightTrigger > kTriggerHold);
    PadRowsFor(PadControl::LeftTrigger, leftTrigger > kTriggerHold);
    PadRowsFor(PadControl::StickLeft, stickX < -kStickHold);
    PadRowsFor(PadControl::StickRight, stickX > kStickHold);
  }

  bool PadAxis(const SDL_ControllerAxisEvent& e) {
    const float v = AxisValue(e.value);
    switch (e.axis) {
      case SDL_CONTROLLER_AXIS_LEFTX: stickX = v; break;
      case SDL_CONTROLLER_AXIS_LEFTY: stickY = v; break;
      case SDL_CONTROLLER_AXIS_TRIGGERLEFT: leftTrigger = std::max(0.0f, v); break;
      case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: rightTrigger = std::max(0.0f, v); break;
      default: return false;
    }
    PadAxes();
    return true;
  }

  void PadAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads.count(id)) {
      SDL_GameControllerClose(pad);  // already open: SDL counted a reference for us
      return;
    }
    pads[id] = pad;
    if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
      SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
  }

  void PadRemoved(SDL_JoystickID id) {
    auto it = pads.find(id);
    if (it != pads.end()) {
      SDL_GameControllerClose(it->second);
      pads.erase(it);
    }
    // A pad pulled out mid-press lets go of everything it held.
    leftTrigger = rightTrigger = stickX = stickY = 0;
    PadAxes();
    for (size_t i = 0; i < padRows.size(); ++i) SetRow(i, true, false);
  }

  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN: return Key(e.key, true);
      case SDL_KEYUP: return Key(e.key, false);
      case SDL_TEXTINPUT:
        if (!Typing()) return false;
        engine.ui().InsertText(e.text.text);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; their mouse copies would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        Pointer(e.type == SDL_MOUSEBUTTONDOWN ? engine::PointerPhase::Down : engine::PointerPhase::Up, 0,
                MousePoint(e.button.windowID, e.button.x, e.button.y));
        return true;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // A wheel turned towards the player, or tilted right, scrolls towards a row's end.
        const float notches = static_cast<float>(e.wheel.x) - static_cast<float>(e.wheel.y);
        if (notches != 0) engine.input().QueueWheel(MousePoint(e.wheel.windowID, x, y), notches);
        return true;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        Pointer(engine::PointerPhase::Move, 0, MousePoint(e.motion.windowID, e.motion.x, e.motion.y));
        return true;
      case SDL_FINGERDOWN: return Finger(e.tfinger, engine::PointerPhase::Down);
      case SDL_FINGERMOTION: return Finger(e.tfinger, engine::PointerPhase::Move);
      case SDL_FINGERUP: return Finger(e.tfinger, engine::PointerPhase::Up);
      case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); return true;
      case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); return true;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const auto control = PadControlFromButton(e.cbutton.button);
        if (!control) return false;
        if (PadFocus(*control, e.type == SDL_CONTROLLERBUTTONDOWN)) return true;
        PadRowsFor(*control, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
      }
      case SDL_CONTROLLERAXISMOTION: return PadAxis(e.caxis);
      case SDL_CONTROLLERSENSORUPDATE:
        if (e.csensor.sensor != SDL_SENSOR_ACCEL) return false;
        // SDL reports the push against gravity in m/s^2; the engine wants gravity's pull in g.
        engine.input().SetAcceleration(
            -glm::vec3(e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]) / SDL_STANDARD_GRAVITY);
        return true;
      default: return false;
    }
  }

  void BeginFrame() {
    // Back on the road, the highlight of the menu just left goes away until Tab asks for it.
    const bool driving = focus.DrivingControlsReachable();
    if (driving && !wasDriving) focus.Hide();
    wasDriving = driving;
    // Rows held before their control appeared (a scene still loading) press it once it is there.
    auto retry = [&](std::vector<RowState>& rows, bool pad) {
      for (size_t i = 0; i < rows.size(); ++i) {
        RowState& s = rows[i];
        const Binding b = pad ? PadBinding(i) : KeyBinding(i);
        if (s.active && IsPress(b.action) && !s.finger.down && !s.onWheel) Hold(b, s);
      }
    };
    retry(keyRows, false);
    retry(padRows, true);
    SteerWheel(engine.time().unscaledDeltaTime);
  }
};

DesktopInput::DesktopInput(engine::Engine& engine) : state_(std::make_unique<DesktopInputState>(engine)) {}
DesktopInput::~DesktopInput() = default;

bool DesktopInput::Handle(const SDL_Event& event) { return state_->Handle(event); }
void DesktopInput::BeginFrame() { state_->BeginFrame(); }
bool DesktopInput::helpVisible() const { return state_->help; }
bool DesktopInput::inspectorVisible() const { return state_->inspector; }
void DesktopInput::SetInspectorVisible(bool visible) { state_->ShowInspector(visible); }
std::optional<engine::Rect> DesktopInput::FocusRect() { return state_->focus.ShownRect(); }

}  // namespace app
