/*
 * Builds the controls and instruments used while driving and ties them to one ControllManager, the
 * hub. The hub is created first; then each group of widgets is laid out and the pointers the hub
 * needs are stored in its fields, while button taps are forwarded to the hub or to SideBlinkers.
 * Small helpers make the recurring pieces, and BuildCluster fills one instrument panel per design.
 * The fade list comes last because it looks up the finished controls by name. Anchors start at the
 * top left, so positive y goes down.
 */
#include "content/DrivingDisplay.h"

#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/SoundBank.h"
#include "content/Icons.h"
#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIElement.h"
#include "game/driving/ButtonActions.h"
#include "game/driving/ButtonPress.h"
#include "game/driving/ControllManager.h"
#include "game/driving/GearLamps.h"
#include "game/driving/GearShifter.h"
#include "game/driving/HornButtonPress.h"
#include "game/driving/InstrumentalClusterView.h"
#include "game/driving/SideBlinkers.h"
#include "game/driving/SpeedoMeter.h"
#include "game/driving/SteeringHandler.h"
#include "game/driving/TouchControlsFade.h"
#include "game/ride/WarningManager.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::UIElement;

constexpr Color kDark{0.08f, 0.10f, 0.13f, 0.78f};
constexpr Color kPedal{0.22f, 0.24f, 0.28f, 0.95f};

// A face with a caption that takes taps.
engine::Image& Face(UIElement& rect, Color color, const std::string& caption, float fontSize, float radius = 22) {
  engine::Image& image = ui::Panel(rect, color, radius);
  // An empty caption makes no text child; the indicator and steering buttons rely on this and get
  // an icon on the face afterwards.
  if (!caption.empty()) {
    UIElement& text = ui::Stretched(rect.object(), rect.object().name() + "Text", {0, 0}, {1, 1}, 6);
    ui::Text(text, caption, fontSize).bold = true;
  }
  return image;
}

engine::Slider& Gauge(SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 pos,
                      Color fill) {
  ui::Text(ui::Rect(parent, name + "Caption", {0, 0}, {95, pos.y}, {130, 44}), caption, 30, TextAlign::Left);
  UIElement& rect = ui::Rect(parent, name, {0, 0}, {290, pos.y}, {280, 30});
  auto& slider = rect.object().AddComponent<engine::Slider>();
  // Starts with a range of 0 to 100. With interaction and handle off, the slider is a bar the
  // player can read but not drag.
  slider.minValue = 0;
  slider.maxValue = 100;
  slider.interactable = false;
  slider.showHandle = false;
  slider.fillColor = fill;
  return slider;
}

// Makes a button and returns it so the caller can chain its click listener. A caller that
// recolours the face later passes a pointer to receive the image; with the default null it is not
// handed out.
engine::Button& TapButton(SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                          glm::vec2 pos, glm::vec2 size, engine::Image** face = nullptr) {
  UIElement& rect = ui::Rect(parent, name, anchor, pos, size);
  engine::Image& image = Face(rect, kDark, caption, 30);
  if (face) *face = &image;
  return rect.object().AddComponent<engine::Button>();
}

// Fills root with one instrument panel and stores its labels, lamps and needle in view and speedo.
// Root must already have a UIElement, which the caller gets by making it with ui::Rect.
void BuildCluster(SceneObject& root, int design, game::InstrumentalClusterView& view, game::SpeedoMeter& speedo) {
  static constexpr Color kFaces[] = {{0.05f, 0.07f, 0.10f, 0.92f}, {0.12f, 0.08f, 0.04f, 0.92f}, {0.03f, 0.10f, 0.12f, 0.92f}};
  static constexpr Color kAccents[] = {{0.35f, 0.75f, 1.0f, 1}, {1.0f, 0.62f, 0.15f, 1}, {0.35f, 1.0f, 0.7f, 1}};
  // The remainder keeps the index inside both three-entry tables when the catalog has more
  // designs: design 4 gives 4 % 3 = 1, the amber set.
  const Color accent = kAccents[design % 3];
  UIElement& rect = *root.GetComponent<UIElement>();
  // The alpha set here replaces the one from kFaces, so this is the line to change for the panel's
  // opacity.
  ui::Panel(rect, kFaces[design % 3], design == 1 ? 40 : 130).color.a = 0.9f;
  rect.raycastTarget = false;

  UIElement& dial = ui::Rect(root, "speedDial", {0.5f, 0.55f}, {0, 0}, {210, 210});
  // A radius of 105 on a 210 square makes a circle, tinted with the accent at a quarter of its
  // brightness.
  ui::Panel(dial, {accent.r * 0.25f, accent.g * 0.25f, accent.b * 0.25f, 1.0f}, 105).object();
  dial.raycastTarget = false;
  UIElement& needle = ui::Rect(dial.object(), "m_Needle", {0.5f, 0.5f}, {0, 0}, {10, 96});
  // Puts the pivot at the needle's lower end, so it turns about the centre of the dial and not
  // about its own middle. At 96 long it ends 9 short of the rim.
  needle.pivot = {0.5f, 1.0f};
  ui::Panel(needle, {1.0f, 0.25f, 0.2f, 1.0f}, 4);
  needle.raycastTarget = false;
  speedo.m_Needle = &needle;
  // The needle sweeps clockwise from lower left (0) to lower right (120 km/h).
  speedo.minAngle = 120;
  // Zero is the upright pose, halfway along this 240 degree sweep; positive angles lean the needle
  // left and negative ones right.
  speedo.maxAngle = -120;
  speedo.speedtext = &ui::Text(ui::Rect(dial.object(), "speedtext", {0.5f, 0.70f}, {0, 0}, {160, 50}), "0", 40,
                               TextAlign::Center, accent);
  speedo.speedtext->bold = true;
  ui::Text(ui::Rect(dial.object(), "speedUnit", {0.5f, 0.86f}, {0, 0}, {120, 24}), "km/h", 20);

  // The distance and crash columns mirror each other at 0.13 and 0.87 of the width. On a 640 wide
  // cluster each centre is about 83 from its edge, so the 150 wide texts end some 57 short of the
  // dial.
  view.distanceText = &ui::Text(ui::Rect(root, "distanceText", {0.13f, 0.35f}, {0, 0}, {150, 50}), "0", 40);
  ui::Text(ui::Rect(root, "distanceCaption", {0.13f, 0.52f}, {0, 0}, {150, 30}), "DIST", 22, TextAlign::Center, accent);
  view.crashesUI = &ui::Text(ui::Rect(root, "crashesUI", {0.87f, 0.35f}, {0, 0}, {150, 50}), "0", 40);
  ui::Text(ui::Rect(root, "crashCaption", {0.87f, 0.52f}, {0, 0}, {150, 30}), "CRASH", 22, TextAlign::Center, accent);
  view.timeText = &ui::Text(ui::Rect(root, "timeText", {0.5f, 0.08f}, {0, 0}, {220, 36}), "", 28);

  // The turn lamps are the arrows themselves, lit in the view's colours.
  auto arrow = [&](const char* name, const engine::Texture& icon, float x) {
    UIElement& r = ui::Rect(root, name, {x, 0.14f}, {0, 0}, {52, 52});
    r.raycastTarget = false;
    engine::Image& img = r.object().AddComponent<engine::Image>();
    img.sprite = &icon;
    img.color = {0.35f, 0.37f, 0.40f, 1.0f};  // unlit
    return &img;
  };
  view.leftIndicator = arrow("leftIndicator", ButtonIcons().arrowLeft, 0.22f);
  view.rightIndicator = arrow("rightIndicator", ButtonIcons().arrowRight, 0.78f);
  // The same grey as the arrows' starting colour above. Keep the two equal, or an arrow that was
  // never lit differs from one that was switched off.
  view.inActiveColor = {0.35f, 0.37f, 0.40f, 1.0f};

  // The tell-tales are lamps with their symbols: the buttons above already carry the words.
  auto telltale = [&](const char* name, const engine::Texture& icon, float x) {
    UIElement& r = ui::Rect(root, name, {x, 0.86f}, {0, 0}, {84, 40});
    auto& t = r.object().AddComponent<engine::Toggle>();
    // The toggle serves as a lamp: code sets its state and a touch cannot change it.
    t.interactable = false;
    t.onColor = accent;
    PutIcon(r.object(), icon, 34, {1, 1, 1, 0.9f});
    return &t;
  };
  view.passLight = telltale("passLight", ButtonIcons().headLight, 0.18f);
  view.cruiseControll = telltale("cruiseControll", ButtonIcons().cruise, 0.5f);
  view.hazardLight = telltale("hazardLight", ButtonIcons().hazard, 0.82f);
}

}  // namespace

DrivingDisplay BuildDrivingDisplay(engine::Engine& e, GameAssets& assets) {
  const SoundBank& sounds = Sounds();
  SceneObject& canvas = ui::Canvas(e, "DrivingCanvas", 10);
  // Comes before the controls because the steps below write into its fields and the listeners
  // capture it. It also keeps pointers into assets, which must therefore outlive the display.
  auto& hub = e.CreateObject("ControllManager", &canvas).AddComponent<game::ControllManager>();
  hub.settingsScritables = &assets.settings;
  hub.GetFineData = &assets.fineData;

  // Fuel and route gauges, top left.
  UIElement& gauges = ui::Rect(canvas, "gauges", {0, 0}, {250, 95}, {440, 130});
  ui::Panel(gauges, kDark, 20);
  hub.m_fuelSlider = &Gauge(gauges.object(), "m_fuelSlider", "FUEL", {0, 38}, {0.95f, 0.65f, 0.15f, 1});
  hub.m_DistanceCovered = &Gauge(gauges.object(), "m_DistanceCovered", "ROUTE", {0, 90}, {0.25f, 0.75f, 1.0f, 1});

  // Warning line, top centre, hidden until there is something to say.
  UIElement& warning = ui::Rect(canvas, "warningStatement", {0.5f, 0}, {0, 190}, {1300, 76});
  ui::Panel(warning, {0.0f, 0.0f, 0.0f, 0.65f}, 20);
  warning.raycastTarget = false;
  auto& warningText = ui::Text(warning, "", 44);
  warningText.bold = true;
  warning.object().SetActive(false);
  // The manager sits on its own object and not on the warning line, so hiding the line leaves the
  // manager active.
  e.CreateObject("WarningManager", &canvas).AddComponent<game::WarningManager>().warningStatement = &warningText;

  // Indicators and hazard lights, top centre.
  auto& blinkers = e.CreateObject("SideBlinkers", &canvas).AddComponent<game::SideBlinkers>();
  auto& tick = blinkers.object().AddComponent<engine::AudioSource>();
  tick.clip = &sounds.indicatorTick;
  // One looping source on the blinkers' object serves left, right and hazard; once started, it
  // ticks until it is stopped.
  tick.loop = true;
  blinkers.audioSource = &tick;
  // The next three TapButton calls fill these in; the icon loop and the blinkers need them after
  // that.
  engine::Image *leftFace = nullptr, *rightFace = nullptr, *hazardFace = nullptr;
  TapButton(canvas, "leftIndicatorButton", "", {0.5f, 0}, {-420, 80}, {130, 100}, &leftFace)
      .onClick.AddListener([&blinkers] { blinkers.ToggleLeftBlinker(); });
  TapButton(canvas, "hazardButton", "", {0.5f, 0}, {-270, 80}, {130, 100}, &hazardFace)
      .onClick.AddListener([&blinkers] { blinkers.ToggleHazardLight(); });
  TapButton(canvas, "rightIndicatorButton", "", {0.5f, 0}, {-120, 80}, {130, 100}, &rightFace)
      .onClick.AddListener([&blinkers] { blinkers.ToggleRightBlinker(); });
  // The blinkers tint these faces white and amber, so their icons are dark.
  const Icons& icons = ButtonIcons();
  const std::pair<engine::Image*, const engine::Texture*> faces[] = {
      {leftFace, &icons.arrowLeft}, {rightFace, &icons.arrowRight}, {hazardFace, &icons.hazard}};
  for (const auto& [face, icon] : faces) {
    // Replaces the dark colour TapButton gave the face, so the dark icon can be seen from the
    // start.
    face->color = {1, 1, 1, 0.9f};
    UIElement& iconRect = ui::Rect(face->object(), face->object().name() + "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64});
    iconRect.raycastTarget = false;  // taps belong to the button
    engine::Image& picture = iconRect.object().AddComponent<engine::Image>();
    picture.sprite = icon;
    picture.color = {0.08f, 0.08f, 0.1f, 1};
  }
  blinkers.leftBlinkerImage = leftFace;
  blinkers.rightBlinkerImage = rightFace;
  blinkers.hazardImage = hazardFace;

  // Buttons, top right.
  TapButton(canvas, "engineButton", "ENGINE", {1, 0}, {-100, 80}, {150, 110}, &hub.engineStartImg)
      .onClick.AddListener([&hub] { hub.EngineStart(); });
  TapButton(canvas, "headLightButton", "LIGHTS", {1, 0}, {-265, 80}, {150, 110}, &hub.headLightImg)
      .onClick.AddListener([&hub] { hub.HeadLights(); });
  {
    UIElement& rect = ui::Rect(canvas, "cruiseToggle", {1, 0}, {-430, 80}, {150, 110});
    Face(rect, kDark, "CRUISE", 30);
    auto& toggle = rect.object().AddComponent<engine::Toggle>();
    // The new value is not passed on, since CruseControll takes no argument; the hub keeps the
    // toggle itself in cruiseToggle.
    toggle.onValueChanged.AddListener([&hub](bool) { hub.CruseControll(); });
    hub.cruiseToggle = &toggle;
  }
  TapButton(canvas, "cameraButton", "CAMERA", {1, 0}, {-595, 80}, {150, 110})
      .onClick.AddListener([&hub] { hub.CameraSwitch(); });
  TapButton(canvas, "towButton", "TOW", {1, 0}, {-760, 80}, {150, 110})
      .onClick.AddListener([&hub] { hub.TowBus(); });
  hub.activeColor = {0.18f, 0.70f, 0.30f, 1.0f};
  hub.inactiveColor = {0.16f, 0.18f, 0.22f, 0.9f};
  hub.engineStartImg->color = hub.inactiveColor;
  hub.headLightImg->color = hub.inactiveColor;

  // Rear-view picture, shown in reverse.
  UIElement& rear = ui::Rect(canvas, "m_RearView", {0.5f, 0}, {0, 370}, {560, 250});
  auto& rearImage = rear.object().AddComponent<engine::RawImage>();
  // The picture is tied to its source by name, so whatever renders the rear view must draw to a
  // target called "RearView".
  rearImage.renderTexture = "RearView";
  hub.m_RearView = &rearImage;
  rear.object().SetActive(false);

  // The start prompt, above where the bus stands in both cameras.
  UIElement& prompt = ui::Rect(canvas, "startEngineUI", {0.5f, 0.27f}, {0, 0}, {920, 120});
  ui::Panel(prompt, {0.02f, 0.02f, 0.03f, 0.7f}, 30);
  // Lets touches through, so the prompt does not block what lies beneath it.
  prompt.raycastTarget = false;
  ui::Text(prompt, "Tap <color=#FFB81A>ENGINE</color> to start the bus", 46);
  // The hub gets the object and not the label, so panel and text are shown and hidden together.
  hub.startEngineUI = &prompt.object();

  // Steering wheel, bottom left (steering-wheel mode).
  UIElement& wheel = ui::Rect(canvas, "m_Steering", {0, 1}, {280, -280}, {440, 440});
  wheel.raycastTarget = true;
  auto& wheelImage = wheel.object().AddComponent<engine::Image>();
  // Half of the 440 side, which turns the square into a circle.
  wheelImage.cornerRadius = 220;
  wheelImage.color = {1, 1, 1, 0.95f};
  auto& steering = wheel.object().AddComponent<game::SteeringHandler>();
  steering.steeringWheel = &wheel;
  hub.m_Steering = &steering;

  // Steering buttons, bottom left (buttons mode).
  UIElement& buttons = ui::Rect(canvas, "steeringButtons", {0, 1}, {270, -170}, {480, 220});
  // Makes one hold button and returns its ButtonActions for the hub. The two are centred 110 from
  // either end of the 480 wide group, so they cover 0 to 220 and 260 to 480 and leave 40 between
  // them.
  auto hold = [&](const char* name, const char* caption, glm::vec2 anchor, glm::vec2 pos) {
    UIElement& r = ui::Rect(buttons.object(), name, anchor, pos, {220, 200});
    Face(r, kPedal, caption, 72, 40);
    return &r.object().AddComponent<game::ButtonActions>();
  };
  hub.m_LeftTurn = hold("m_LeftTurn", "", {0, 0.5f}, {110, 0});
  hub.m_TurnRight = hold("m_TurnRight", "", {1, 0.5f}, {-110, 0});
  PutIcon(hub.m_LeftTurn->object(), ButtonIcons().arrowLeft, 110);
  PutIcon(hub.m_TurnRight->object(), ButtonIcons().arrowRight, 110);
  hub.steeringButtons = &buttons.object();

  // Pedals and throttle, bottom right.
  auto pedal = [&](const char* name, const char* caption, glm::vec2 pos, glm::vec2 size, Color color) {
    UIElement& r = ui::Rect(canvas, name, {1, 1}, pos, size);
    r.raycastTarget = true;
    UIElement& graphic = ui::Stretched(r.object(), std::string(name) + "Graphic");
    Face(graphic, color, caption, 34, 26);
    graphic.raycastTarget = false;
    auto& press = r.object().AddComponent<game::ButtonPress>();
    press.buttonGraphic = &graphic.object();
    press.targetScale = 0.92f;
    press.animTime = 0.08f;
    return &press;
  };
  hub.m_Brake = pedal("m_Brake", "BRAKE", {-430, -180}, {190, 250}, {0.62f, 0.12f, 0.10f, 0.95f});
  hub.m_Acceration = pedal("m_Acceration", "GAS", {-195, -200}, {200, 320}, {0.12f, 0.52f, 0.18f, 0.95f});
  ui::Text(ui::Rect(canvas, "throttleCaption", {1, 1}, {-330, -455}, {460, 40}), "THROTTLE", 28);
  UIElement& throttle = ui::Rect(canvas, "m_AccelerationLevel", {1, 1}, {-330, -410}, {460, 56});
  throttle.raycastTarget = true;
  auto& slider = throttle.object().AddComponent<engine::Slider>();
  slider.minValue = 0;
  slider.maxValue = 1e6f;  // the bus sets the real range; the slider starts at full throttle
  // Set after the range, so that 1e6 lies inside it, and without notifying, so that no listener
  // takes the starting value for player input.
  slider.SetValueWithoutNotify(1e6f);
  slider.fillColor = {0.2f, 0.8f, 0.3f, 1};
  hub.m_AccelerationLevel = &slider;

  // Horn.
  {
    UIElement& r = ui::Rect(canvas, "hornButton", {1, 1}, {-640, -150}, {150, 150});
    Face(r, kDark, "HORN", 30, 75);
    // HornButtonPress is given no pointer to this source, so keep both on the same object.
    auto& horn = r.object().AddComponent<engine::AudioSource>();
    horn.clip = &sounds.horn;
    horn.loop = true;
    r.object().AddComponent<game::HornButtonPress>();
  }

  // Gear shifter: swipe down walks P, R, N, D.
  {
    UIElement& r = ui::Rect(canvas, "gearShifter", {1, 0.5f}, {-100, -120}, {150, 400});
    ui::Panel(r, kDark, 30);
    auto& shifter = r.object().AddComponent<game::GearShifter>();
    auto& lamps = r.object().AddComponent<game::GearLamps>();
    // The order here is the order on the shifter. The first letter of each name becomes the
    // caption, and the whole name identifies the gear to both the shifter and the lamps, so the
    // two have to agree on its spelling.
    const std::pair<const char*, const char*> gears[] = {{"gearP", "Parking"}, {"gearR", "Reverse"}, {"gearN", "Neutral"},
                                                         {"gearD", "Drive"}};
    for (int i = 0; i < 4; ++i) {
      // Centres lie at 0.14, 0.38, 0.62 and 0.86 of the height. On 400 that is 56, 152, 248 and
      // 344, which keeps the 90 high faces 6 apart.
      UIElement& g = ui::Rect(r.object(), gears[i].first, {0.5f, 0.14f + 0.24f * i}, {0, 0}, {110, 90});
      engine::Image& face = Face(g, lamps.darkColor, std::string(1, gears[i].second[0]), 48, 18);
      g.raycastTarget = false;  // the shifter takes the swipe
      shifter.gearButtons.push_back(&g.object().AddComponent<engine::Button>());
      // Bound after the push, so gearButtons already has an entry i.
      shifter.BindGearButton(i, gears[i].second);
      lamps.lamps.push_back({gears[i].second, &face});
    }
    // The position of Drive in the table above; it has to follow if the gears are reordered.
    shifter.driveIndex = 3;
  }

  // One instrument cluster per catalog design; the hub shows the one in use.
  for (size_t i = 0; i < assets.steering.GetInstrumentalClusters.size(); ++i) {
    SceneObject& cluster = ui::Rect(canvas, "cluster" + std::to_string(i), {0.5f, 1}, {-120, -150}, {640, 280}).object();
    auto& view = cluster.AddComponent<game::InstrumentalClusterView>();
    auto& speedo = cluster.AddComponent<game::SpeedoMeter>();
    BuildCluster(cluster, static_cast<int>(i), view, speedo);
    hub.instrumentalClusters.push_back(&cluster);
  }
  // Keys and pads drive through these same controls; while they do, the controls step back.
  auto& fade = canvas.AddComponent<game::TouchControlsFade>();
  // These names must match the ones given to the controls above. A name that is not found is
  // skipped silently, so a renamed control would drop out of the fade. Gauges, warning line, rear
  // view and clusters are not listed and so do not step back.
  for (const char* name : {"leftIndicatorButton", "hazardButton", "rightIndicatorButton", "engineButton", "headLightButton",
                           "cruiseToggle", "cameraButton", "towButton", "m_Steering", "steeringButtons", "m_Brake",
                           "m_Acceration", "throttleCaption", "m_AccelerationLevel", "hornButton", "gearShifter"})
    if (SceneObject* o = canvas.Find(name)) fade.controls.push_back(o->GetComponent<UIElement>());
  // Both pointers are borrowed; the objects were created through the engine, and the caller must
  // not delete them.
  return {&canvas, &hub};
}

}  // namespace content
