/*
 * Builds the whole menu scene: a depot stage with its camera, then the interface screens over it.
 * Every screen is made once and hidden, with its view component given direct pointers to the
 * widgets and stage objects it works on. Buttons call either their own view or the shared
 * UIViewModel, and the back buttons go through UIMainManager. The stage must come first because
 * the views and cards point into it, and the view model must exist before the buttons that capture
 * it. The last step hands the finished views to both the manager and the view model.
 */
#include "content/MenuScreens.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/CityCardArt.h"
#include "content/CoinBalance.h"
#include "content/GameAssets.h"
#include "content/GarageScreen.h"
#include "content/Ground.h"
#include "content/Icons.h"
#include "content/TestDriveChooser.h"
#include "content/UiKit.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/VerticalLayout.h"
#include "game/menus/BusSelectionView.h"
#include "game/menus/CitySelection.h"
#include "game/menus/DashboardView.h"
#include "game/menus/GarageView.h"
#include "game/menus/LoginNamePage.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/SliderUI.h"
#include "game/menus/TestDriveChoice.h"
#include "game/menus/UIMainManager.h"
#include "game/menus/UIViewModel.h"
#include "game/menus/SettingsView.h"
#include "game/presentation/CameraFollow.h"
#include "game/menus/busSelectionUI.h"
#include "game/menus/customSliderScript.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::UIElement;

constexpr Color kCard{0.07f, 0.09f, 0.13f, 0.88f};
constexpr Color kGo{0.16f, 0.62f, 0.30f, 1.0f};
constexpr Color kBack{0.30f, 0.34f, 0.40f, 1.0f};
constexpr Color kGold{0.98f, 0.78f, 0.20f, 1.0f};

// The card backgrounds, drawn once.
struct MenuArt {
  engine::Texture cardSelected, cardUnselected;
};

MenuArt MakeMenuArt() {
  MenuArt a;
  a.cardSelected = engine::Texture::Filled("CardSelected", 4, 4, 0xFAC733FF);
  // A flat colour needs no detail, so 4 by 4 pixels stretched over the card are enough.
  a.cardUnselected = engine::Texture::Filled("CardUnselected", 4, 4, 0x333D4DFF);
  return a;
}

// The depot: a yard, a shed behind the bus, the spot the bus stands on and the camera on it.
struct Stage {
  SceneObject* spawnPoint = nullptr;
  SceneObject* lookAt = nullptr;
  SceneObject* camera = nullptr;
};

// Positions are centres, so a part standing on the ground has y at half its height: the shed is 10
// high and sits at y = 5. The returned pointers belong to the engine's scene, not to the caller.
Stage BuildStage(engine::Engine& e) {
  SceneObject& depot = e.CreateObject("Depot");
  auto material = [](const char* name, Color c) { return std::make_shared<engine::Material>(name, c); };
  BuildGround(e.CreateObject("yard", &depot), {0, 0}, {400, 400}, material("DepotYard", {0.42f, 0.44f, 0.46f, 1}));
  auto box = [&](const char* name, glm::vec3 at, glm::vec3 size, Color c) {
    SceneObject& o = e.CreateObject(name, &depot);
    o.transform().localPosition = at;
    o.transform().localScale = size;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.material = material(name, c);
    r.isStatic = true;
  };
  box("shed", {0, 5, 16}, {40, 10, 8}, {0.72f, 0.70f, 0.64f, 1});
  box("shedRoof", {0, 10.3f, 15}, {42, 0.6f, 11}, {0.25f, 0.30f, 0.36f, 1});
  for (float x : {-12.0f, 12.0f}) box("pillar", {x, 4, 10}, {0.6f, 8, 0.6f}, {0.3f, 0.32f, 0.35f, 1});
  // The shed's doors, its windows band and the depot's sign.
  for (float x : {-14.0f, 0.0f, 14.0f}) box("shedDoor", {x, 3.2f, 11.95f}, {7.5f, 6.4f, 0.1f}, {0.32f, 0.36f, 0.40f, 1});
  box("shedWindows", {0, 8.0f, 11.95f}, {38, 1.2f, 0.1f}, {0.16f, 0.22f, 0.30f, 1});
  box("depotSign", {0, 11.4f, 10.6f}, {12, 1.6f, 0.3f}, {0.10f, 0.35f, 0.80f, 1});
  box("kerbBack", {0, 0.1f, 10.2f}, {40, 0.2f, 0.5f}, {0.75f, 0.75f, 0.73f, 1});

  Stage s;
  s.spawnPoint = &e.CreateObject("m_SpawnPoint", &depot);
  s.lookAt = &e.CreateObject("lookAT", &depot);
  s.lookAt->transform().localPosition = {-8, 0, -6};
  // The bay the bus stands in, turned the way the bus faces (it looks at lookAT) and long
  // enough for the longest bus: a darker floor, a yellow outline and a stop bar at its front.
  SceneObject& bay = e.CreateObject("bay", &depot);
  // From the spawn point at the origin to (-8, 0, -6), so the yaw is atan2(-8, -6), about -126.9
  // degrees. Taking it from the two objects keeps the bay aligned if lookAT is moved.
  const glm::vec3 facing = s.lookAt->transform().localPosition - s.spawnPoint->transform().localPosition;
  bay.transform().SetLocalEulerAngles({0, glm::degrees(std::atan2(facing.x, facing.z)), 0});
  // Parts are placed in the bay's own axes, where +z is the way the bus faces: the stop bar at z =
  // 8 is at its nose and the plain line at -8.05 at its tail.
  auto bayPart = [&](const char* name, glm::vec3 at, glm::vec3 size, Color c) {
    SceneObject& o = e.CreateObject(name, &bay);
    o.transform().localPosition = at;
    o.transform().localScale = size;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.material = material(name, c);
    r.isStatic = true;
  };
  const Color yellow{0.96f, 0.80f, 0.12f, 1};
  // The floor's top is at 0.025 and that of the lines at 0.04. Level surfaces would flicker
  // against each other.
  bayPart("bayFloor", {0, 0.015f, 0}, {4.2f, 0.02f, 16.4f}, {0.30f, 0.31f, 0.33f, 1});
  for (float x : {-1.95f, 1.95f}) bayPart("bayLine", {x, 0.03f, 0}, {0.32f, 0.02f, 16.4f}, yellow);
  bayPart("bayLine", {0, 0.03f, -8.05f}, {4.2f, 0.02f, 0.32f}, yellow);
  bayPart("bayStopBar", {0, 0.03f, 8.0f}, {4.2f, 0.02f, 0.45f}, yellow);
  s.camera = &e.CreateObject("m_FollowCam");
  s.camera->transform().SetPosition({15, 5.5f, -17});
  s.camera->transform().LookAt({0, 1.5f, 0});
  s.camera->AddComponent<engine::Camera>();
  // The follow target starts as the spawn point, so the camera has a valid one before any bus is
  // shown.
  s.camera->AddComponent<game::CameraFollow>().carTransform = &s.spawnPoint->transform();
  return s;
}

engine::Button& Button(SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                       glm::vec2 at, glm::vec2 size, Color face = ui::kButton) {
  return ui::TextButton(parent, name, caption, anchor, at, size, face);
}

// Covers the canvas and starts hidden; callers add the contents while it is inactive.
SceneObject& Screen(SceneObject& canvas, const std::string& name) {
  SceneObject& o = ui::Stretched(canvas, name).object();
  o.SetActive(false);
  return o;
}

// A caption, a bar and nothing else: one of the four performance bars.
engine::Slider& Bar(SceneObject& parent, const std::string& name, const std::string& caption, float y) {
  ui::Text(ui::Rect(parent, name + "Caption", {0, 0}, {160, y}, {260, 44}), caption, 30, engine::TextAlign::Left);
  UIElement& r = ui::Rect(parent, name, {0, 0}, {440, y}, {280, 28});
  auto& s = r.object().AddComponent<engine::Slider>();
  // The bars show values on a scale of 0 to 100, unlike the loading bar's 0 to 1, and cannot be
  // dragged. Values are set later through the pointers the view receives.
  s.minValue = 0;
  s.maxValue = 100;
  s.interactable = false;
  s.showHandle = false;
  return s;
}

// The button handlers capture view and vm by reference, so both components must live as long as
// these buttons do. The follow camera must already carry its CameraFollow, which BuildStage adds.
game::DashboardView& Dashboard(engine::Engine&, SceneObject& canvas, const Stage& stage, game::UIViewModel& vm) {
  SceneObject& root = Screen(canvas, "DashboardView");
  auto& view = root.AddComponent<game::DashboardView>();
  view.m_SpawnPoint = &stage.spawnPoint->transform();
  view.lookAT = &stage.lookAt->transform();
  view.m_FollowCam = stage.camera->GetComponent<game::CameraFollow>();

  // The title carries the hidden ten-tap gesture.
  engine::Button& title = Button(root, "titleButton", "busride", {0.5f, 0}, {0, 110}, {560, 150}, {0, 0, 0, 0});
  title.onClick.AddListener([&view] { view.ServerValue(); });

  UIElement& card = ui::Rect(root, "playerCard", {0, 0}, {330, 110}, {560, 150});
  ui::Panel(card, kCard, 26);
  view.playerName = &ui::Text(ui::Rect(card.object(), "playerName", {0.5f, 0.5f}, {0, 0}, {520, 80}), "", 46);
  // The whole card is the button, so a tap anywhere on it opens the name page, not just one on the
  // text.
  card.object().AddComponent<engine::Button>().onClick.AddListener([&view] { view.OpenPlayerName(); });

  view.coinsValue = &CoinBalance(root, "coinsValue", {1, 0}, {-290, 110}, {480, 150}, 56);

  engine::Button& play = Button(root, "playButton", "PLAY", {0.5f, 1}, {0, -150}, {520, 150}, kGo);
  play.onClick.AddListener([&vm] { vm.Play(); });
  play.focusFirst = true;
  Button(root, "garageButton", "GARAGE", {0.5f, 1}, {-560, -150}, {380, 120}).onClick.AddListener([&vm] { vm.Garage(); });
  Button(root, "settingsButton", "SETTINGS", {0.5f, 1}, {560, -150}, {380, 120})
      .onClick.AddListener([&vm] { vm.OpenSettings(); });
  Button(root, "moreGamesButton", "MORE GAMES", {1, 1}, {-230, -330}, {380, 100}, kBack)
      .onClick.AddListener([&view] { view.MoreGames(); });
  // Built on the canvas instead of the dashboard's root, so the chooser does not depend on the
  // dashboard being visible. It has to exist before the button that captures it.
  game::TestDriveChoice& testDrive = BuildTestDriveChooser(canvas);
  Button(root, "testDriveButton", "TEST DRIVE", {0, 1}, {230, -330}, {380, 100}, kBack)
      .onClick.AddListener([&testDrive] { testDrive.Open(); });
  return view;
}

// The name page: an input field limited to 20 characters, save and cancel.
SceneObject& NamePage(SceneObject& canvas) {
  SceneObject& page = ui::Stretched(canvas, "LoginNamePage").object();
  // The shade fills the page behind the card and dims whatever screen lies underneath.
  ui::Panel(ui::Stretched(page, "shade"), {0, 0, 0, 0.6f}, 0);
  UIElement& card = ui::Rect(page, "nameCard", {0.5f, 0.5f}, {0, 0}, {1000, 520});
  ui::Panel(card, kCard, 30);
  ui::Text(ui::Rect(card.object(), "nameTitle", {0.5f, 0}, {0, 80}, {900, 80}), "YOUR NAME", 56).bold = true;
  auto& input = ui::Rect(card.object(), "playerInput", {0.5f, 0}, {0, 220}, {820, 110}).object()
                    .AddComponent<engine::TextInput>();
  input.characterLimit = 20;
  input.fontSize = 48;
  input.placeholder = "Enter your name";
  // The page component is given the input field first, then both buttons call into it: SAVE and
  // CANCEL hold no logic of their own.
  auto& login = page.AddComponent<game::LoginNamePage>();
  login.playerInput = &input;
  Button(card.object(), "saveNameButton", "SAVE", {0.5f, 1}, {210, -90}, {360, 110}, kGo)
      .onClick.AddListener([&login] { login.SaveName(); });
  Button(card.object(), "cancelNameButton", "CANCEL", {0.5f, 1}, {-210, -90}, {360, 110}, kBack)
      .onClick.AddListener([&login] { login.Cancel(); });
  page.SetActive(false);
  return page;
}

// The card template: the bus picture on a selectable background.
std::shared_ptr<engine::Template> CardTemplate(const Stage& stage, SceneObject& contentPanel, game::SelectedBus& selection,
                                               const engine::Texture* selected, const engine::Texture* unselected) {
  // The body runs once per card made. It copies stage, which is only pointers, but refers to the
  // panel, the selection and both textures, so these must outlive the template and its cards.
  return std::make_shared<engine::Template>("busCard", [stage, &contentPanel, &selection, selected, unselected](
                                                           SceneObject& root, engine::Engine&) {
    root.AddComponent<UIElement>().sizeDelta = {300, 140};
    auto& background = root.AddComponent<engine::Image>();
    background.color = {1, 1, 1, 1};
    background.cornerRadius = 20;
    // A new card starts as unselected; the card component gets both backgrounds so that it can
    // swap them.
    background.sprite = unselected;
    // The picture is 276 by 120 on a 300 by 140 card, which leaves a frame of 12 at the sides and
    // 10 above and below where the background colour shows. Its sprite is left unset here, and the
    // card component receives the image.
    SceneObject& picture = ui::Rect(root, "busPicture", {0.5f, 0.5f}, {0, 0}, {276, 120}).object();
    auto& image = picture.AddComponent<engine::Image>();
    auto& card = root.AddComponent<game::busSelectionUI>();
    card.m_spawnPoint = &stage.spawnPoint->transform();
    card.m_LookAt = &stage.lookAt->transform();
    card.m_ContentPanel = &contentPanel.transform();
    card.m_FollowCam = stage.camera->GetComponent<game::CameraFollow>();
    card.m_TargetImage = &image;
    card.selectedImage = selected;
    card.UnSelectedImage = unselected;
    card.m_SelcetedBus = &selection;
    root.AddComponent<engine::Button>().onClick.AddListener([&card] { card.UIOnClick(); });
  });
}

game::PurchasePromptView& Prompt(engine::Engine& e) {
  SceneObject& canvas = ui::Canvas(e, "PromptCanvas", 40);
  // The component sits on the canvas and only the panel below it is hidden, so the prompt's own
  // object stays active while it is closed.
  auto& prompt = canvas.AddComponent<game::PurchasePromptView>();
  SceneObject& panel = ui::Stretched(canvas, "mainPrompt").object();
  ui::Panel(ui::Stretched(panel, "shade"), {0, 0, 0, 0.65f}, 0);
  UIElement& card = ui::Rect(panel, "promptCard", {0.5f, 0.5f}, {0, 0}, {1100, 640});
  ui::Panel(card, kCard, 30);
  prompt.TopLogo = &ui::Rect(card.object(), "TopLogo", {0.5f, 0}, {0, 130}, {180, 180}).object().AddComponent<engine::Image>();
  prompt.statement = &ui::Text(ui::Rect(card.object(), "statement", {0.5f, 0}, {0, 330}, {1000, 190}), "", 40);
  engine::Button& yes = Button(card.object(), "yesButton", "UNLOCK", {0.5f, 1}, {220, -90}, {380, 110}, kGo);
  engine::Button& no = Button(card.object(), "noButton", "CANCEL", {0.5f, 1}, {-220, -90}, {380, 110}, kBack);
  prompt.yesButton = &yes;
  prompt.noButton = &no;
  no.focusFirst = true;  // a key press never buys by accident
  // The label is found by the button's name plus "Text", the naming PutIcon relies on too.
  // Renaming a button means changing the string here as well.
  prompt.yesBtnText = yes.object().Find("yesButtonText")->GetComponent<engine::Label>();
  prompt.noBtnText = no.object().Find("noButtonText")->GetComponent<engine::Label>();
  prompt.mainPrompt = &panel;
  prompt.notEnoughLogo = &ButtonIcons().notEnough;
  prompt.assuranceLogo = &ButtonIcons().question;
  prompt.successLogo = &ButtonIcons().success;
  panel.SetActive(false);
  return prompt;
}

// cardTemplate is an output: the view keeps only a raw pointer to the template, so the caller must
// hold on to the shared one for as long as the view can make cards.
game::BusSelectionView& BusSelection(SceneObject& canvas, const Stage& stage, GameAssets& assets,
                                     const MenuArt& art, std::shared_ptr<engine::Template>& cardTemplate) {
  SceneObject& root = Screen(canvas, "BusSelectionView");
  auto& view = root.AddComponent<game::BusSelectionView>();
  ui::Text(ui::Rect(root, "busSelectionTitle", {0.5f, 0}, {0, 80}, {900, 90}), "CHOOSE YOUR BUS", 60).bold = true;
  UIElement& list = ui::Rect(root, "contentHolder", {0, 0.5f}, {200, 85}, {320, 900});
  list.object().AddComponent<engine::VerticalLayout>().spacing = 10;
  view.contentHolder = &list.object();
  // Cards are told about the same list object that the view uses as its content holder; the two
  // must stay the same for selection to work across the cards.
  cardTemplate = CardTemplate(stage, list.object(), assets.selectedBus, &art.cardSelected, &art.cardUnselected);
  view.uiPrefab = cardTemplate.get();
  view.busSpawnpoint = stage.spawnPoint;
  view.selectedBus = &assets.selectedBus;

  UIElement& panel = ui::Rect(root, "statsPanel", {1, 0.5f}, {-330, -10}, {620, 580});
  ui::Panel(panel, kCard, 26);
  view.accSlider = &Bar(panel.object(), "accSlider", "ACCELERATION", 60);
  view.brakeSlider = &Bar(panel.object(), "brakeSlider", "BRAKES", 130);
  view.stabilitySlider = &Bar(panel.object(), "stabilitySlider", "STABILITY", 200);
  view.comfortSlider = &Bar(panel.object(), "comfortSlider", "COMFORT", 270);
  ui::Text(ui::Rect(panel.object(), "healthCaption", {0, 0}, {160, 340}, {260, 44}), "HEALTH", 30, engine::TextAlign::Left);
  SceneObject& segments = ui::Rect(panel.object(), "healthSlider", {0, 0}, {440, 340}, {280, 34}).object();
  for (int i = 0; i < 10; ++i) {
    // Ten segments, 28 apart and 23 wide, leave gaps of 5. The first is centred at 14 and the last
    // at 14 + 28 * 9 = 266, so its right edge at 277.5 stays inside the bar's 280.
    auto& seg = ui::Rect(segments, "segment" + std::to_string(i), {0, 0.5f}, {14 + 28.0f * i, 0}, {23, 30});
    ui::Panel(seg, {0.25f, 0.85f, 0.40f, 1}, 6);
  }
  view.healthSlider = &segments.AddComponent<game::customSliderScript>();
  // The bus's name from its catalog entry, set as its card is picked.
  root.AddComponent<game::SliderUI>().busName =
      &ui::Text(ui::Rect(panel.object(), "busName", {0.5f, 0}, {0, 420}, {560, 60}), "", 44);
  view.purchasePrice = &ui::Text(ui::Rect(panel.object(), "purchasePrice", {0.5f, 0}, {60, 490}, {240, 60}), "", 44,
                                 engine::TextAlign::Left, kGold);
  // The price is left-aligned and shifted right by 60, which leaves room for the coin beside it.
  AddCoin(*view.purchasePrice);
  view.busLock = &ui::Rect(root, "busLock", {0.5f, 0.5f}, {0, -60}, {200, 200}).object();
  ui::Text(ui::Stretched(*view.busLock, "busLockText"), "LOCKED", 44, engine::TextAlign::Center, kGold).bold = true;

  view.coinsValue = &CoinBalance(root, "coinsValue", {1, 0}, {-290, 90}, {480, 110}, 52);
  // BUY and NEXT take exactly the same place and size, so only one of them should be visible at a
  // time. The view holds both objects for that reason.
  engine::Button& buy = Button(root, "PurchaseBtn", "BUY", {1, 1}, {-330, -150}, {460, 130}, kGold);
  buy.onClick.AddListener([&view] { view.OpenPurchasePrompt(); });
  view.PurchaseBtn = &buy.object();
  engine::Button& next = Button(root, "nextBtn", "NEXT", {1, 1}, {-330, -150}, {460, 130}, kGo);
  next.focusFirst = true;
  next.onClick.AddListener([&view] { view.NextPagebutton(); });
  view.nextBtn = &next.object();
  engine::Button& right = Button(root, "nxtbusBtn", ">", {0.5f, 1}, {180, -150}, {150, 130});
  // The ">" caption given above is cleared by this call, so the arrow picture replaces it.
  PutIcon(right.object(), ButtonIcons().arrowRight, 72);
  right.onClick.AddListener([&view] { view.NextBus(); });
  view.nxtbusBtn = &right.object();
  engine::Button& left = Button(root, "prebusBtn", "<", {0.5f, 1}, {-180, -150}, {150, 130});
  PutIcon(left.object(), ButtonIcons().arrowLeft, 72);
  left.onClick.AddListener([&view] { view.PreviousBus(); });
  view.prebusBtn = &left.object();
  Button(root, "busBackButton", "BACK", {0, 0}, {150, 110}, {220, 100}, kBack).onClick.AddListener([] {
    // The manager is looked up at the moment of the tap, not captured, and a tap without one does
    // nothing.
    if (auto* m = game::UIMainManager::Instance) m->OnBackButton();
  });
  return view;
}

// A city's card: its skyline over a band in the city's own colour, with its name.
engine::Button& CityCard(SceneObject& root, const std::string& id, const std::string& name, glm::vec2 at) {
  // A map never moves its entries, so the address given to an image stays valid as more cities are
  // added. Building the menu again finds the entry and skips the painting.
  static std::map<std::string, engine::Texture> skylines;  // outlive the scene, like an editor asset
  const CityPalette& palette = CityPaletteOf(name);
  auto [art, made] = skylines.try_emplace(name);
  // The seed comes from the name alone, so a city's picture does not depend on its place in the
  // list.
  if (made) art->second = CitySkylineArt(name, palette, static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
  // Takes the middle colour of the palette, index 2 of 5 for example, and falls back to the plain
  // card colour when there are none. The panel then uses 45 percent of its brightness, so the name
  // stays readable on it.
  const Color wall = palette.buildings.empty() ? kCard : palette.buildings[palette.buildings.size() / 2];
  UIElement& rect = ui::Rect(root, id, {0.5f, 0.5f}, at, {330, 220});
  ui::Panel(rect, {wall.r * 0.45f, wall.g * 0.45f, wall.b * 0.45f, 1.0f}, 24);
  auto& button = rect.object().AddComponent<engine::Button>();
  // On a card 220 high the picture spans 6 to 158 from the top and the name 162 to 214, so they do
  // not overlap.
  UIElement& picture = ui::Rect(rect.object(), id + "Skyline", {0.5f, 0}, {0, 82}, {310, 152});
  picture.raycastTarget = false;  // taps belong to the card
  auto& image = picture.object().AddComponent<engine::Image>();
  image.sprite = &art->second;
  image.cornerRadius = 16;
  ui::Text(ui::Rect(rect.object(), id + "Text", {0.5f, 1}, {0, -32}, {320, 52}), name, 36).bold = true;
  return button;
}

game::CitySelection& Cities(SceneObject& canvas, GameAssets& assets, game::UIViewModel& vm) {
  SceneObject& root = Screen(canvas, "CitySelection");
  auto& view = root.AddComponent<game::CitySelection>();
  view.selectedBus = &assets.selectedBus;
  view.cityNameStops = &assets.cityStops;
  ui::Text(ui::Rect(root, "citySelectionTitle", {0.5f, 0}, {0, 100}, {900, 90}), "CHOOSE A CITY", 60).bold = true;
  view.coinBalance = &CoinBalance(root, "coinBalance", {1, 0}, {-290, 90}, {480, 110}, 52);
  const auto& names = CityNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Five columns, filled row by row: index 7 is column 2 of row 1, at x = 0 and y = 130. Cards
    // of 330 by 220 on steps of 360 and 250 leave gaps of 30 both ways.
    const float x = -720.0f + 360.0f * static_cast<float>(i % 5);
    const float y = -120.0f + 250.0f * static_cast<float>(i / 5);
    // A copy, captured by value below, because the handler runs long after the loop has ended.
    const std::string name = names[i];
    engine::Button& b = CityCard(root, "city" + std::to_string(i), name, {x, y});
    b.focusFirst = i == 0;
    b.onClick.AddListener([&view, &vm, name] {
      // The city is chosen before play is opened, so the next step already sees the new choice.
      view.SelectCity(name);
      vm.OpenGamePlay();
    });
  }
  Button(root, "cityBackButton", "BACK", {0, 0}, {150, 110}, {220, 100}, kBack).onClick.AddListener([] {
    if (auto* m = game::UIMainManager::Instance) m->OnBackButton();
  });
  return view;
}

}  // namespace

// The assets are referred to, not copied, by views, cards and handlers, so they must outlive the
// scene. The settings view is built elsewhere and merely passed on.
void BuildMenuScreens(engine::Engine& e, GameAssets& assets, game::SettingsView* settingsView) {
  // Static because cards keep pointers to these textures; a local would be gone as soon as this
  // function returned.
  static MenuArt art = MakeMenuArt();
  const Stage stage = BuildStage(e);
  SceneObject& canvas = ui::Canvas(e, "Canvas");
  SceneObject& managers = e.CreateObject("MenuManagers");
  // On an object of its own, outside the canvas, so hiding screens never switches off the
  // components that the buttons call.
  auto& vm = managers.AddComponent<game::UIViewModel>();
  auto& manager = managers.AddComponent<game::UIMainManager>();
  manager.selectedBus = &assets.selectedBus;
  game::DashboardView& dashboard = Dashboard(e, canvas, stage, vm);
  dashboard.playerNamePanel = &NamePage(canvas);
  // Owns the template behind the bus view's raw pointer. A later build of the menu replaces it,
  // which releases the previous one.
  static std::shared_ptr<engine::Template> cardTemplate;
  game::BusSelectionView& buses = BusSelection(canvas, stage, assets, art, cardTemplate);
  game::CitySelection& cities = Cities(canvas, assets, vm);
  game::GarageView& garage = BuildGarageScreen(
      canvas, assets, {stage.spawnPoint, stage.lookAt}, [stage, &assets](SceneObject& cards) {
        return CardTemplate(stage, cards, assets.selectedBus, &art.cardSelected, &art.cardUnselected);
      });
  Prompt(e);
  // Manager and view model each keep their own set of view pointers, so a new screen has to be
  // added to both lists.
  manager.dashboardView = &dashboard;
  manager.busSelectionView = &buses;
  manager.citySelection = &cities;
  manager.garageView = &garage;
  manager.settingsView = settingsView;
  vm.dashboardView = &dashboard;
  vm.busSelectionView = &buses;
  vm.citySelection = &cities;
  vm.garageView = &garage;
  vm.settingsView = settingsView;
}

}  // namespace content
