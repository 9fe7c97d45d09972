#include "content/GarageScreen.h"

#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/VerticalLayout.h"
#include "game/menus/CameraRotation.h"
#include "game/menus/GarageCamera.h"
#include "game/menus/GarageView.h"
#include "game/menus/HeathRestoreTab.h"
#include "game/menus/TabsManager.h"
#include "game/menus/UIMainManager.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::UIElement;

constexpr Color kCard{0.07f, 0.09f, 0.13f, 0.88f};
constexpr Color kGo{0.16f, 0.62f, 0.30f, 1.0f};
constexpr Color kBack{0.30f, 0.34f, 0.40f, 1.0f};
constexpr Color kGold{0.98f, 0.78f, 0.20f, 1.0f};
constexpr Color kBuy{0.90f, 0.55f, 0.10f, 1.0f};

// Pictures of the garage: the tab button backgrounds and the coin beside prices.
struct GarageArt {
  engine::Texture tabSelected = engine::Texture::Filled("GarageTabSelected", 4, 4, 0xFAC733FF);
  engine::Texture tabUnselected = engine::Texture::Filled("GarageTabUnselected", 4, 4, 0x2E3848FF);
  engine::Texture coin = CoinArt();

  static engine::Texture CoinArt() {
    engine::Texture t = engine::Texture::Filled("Coin", 32, 32, 0x00000000);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
        const float r2 = dx * dx + dy * dy;
        if (r2 > 15.5f * 15.5f) continue;
        const bool rim = r2 > 12.0f * 12.0f;
        const bool mark = std::abs(dx) < 2.5f && std::abs(dy) < 7.5f;
        t.Set(x, y, rim ? 0xC98A12FF : mark ? 0xE0A418FF : 0xF9C934FF);
      }
    return t;
  }
};

const GarageArt& Art() {
  static const GarageArt art;
  return art;
}

engine::Button& Button(SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                       glm::vec2 at, glm::vec2 size, Color face = ui::kButton) {
  return ui::TextButton(parent, name, caption, anchor, at, size, face);
}

// A price: the coin picture and the number beside it; returns the number's label.
engine::Label& Price(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, float size) {
  UIElement& box = ui::Rect(parent, name + "Box", anchor, at, {size * 5.0f, size * 1.3f});
  auto& coin = ui::Rect(box.object(), name + "Coin", {0, 0.5f}, {size * 0.6f, 0}, {size, size}).object()
                   .AddComponent<engine::Image>();
  coin.sprite = &Art().coin;
  return ui::Text(ui::Rect(box.object(), name, {0, 0.5f}, {size * 3.0f, 0}, {size * 4.0f, size * 1.3f}), "0", size,
                  engine::TextAlign::Left, kGold);
}

// A tab button in the row under the title.
engine::Button& TabButton(SceneObject& row, const std::string& name, const std::string& caption, int slot) {
  engine::Button& b = Button(row, name, caption, {0, 0.5f}, {90.0f + 182.0f * static_cast<float>(slot), 0}, {172, 74});
  auto* face = b.GetComponent<engine::Image>();
  face->color = Color::White();
  face->sprite = &Art().tabUnselected;
  if (SceneObject* text = b.object().Find(name + "Text")) text->GetComponent<engine::Label>()->fontSize = 27;
  return b;
}

// The panel on the right where the upgrade and repair tabs show their bars.
UIElement& SidePanel(SceneObject& tabs, const std::string& name) {
  UIElement& panel = ui::Rect(tabs, name, {1, 0.5f}, {-300, 20}, {540, 600});
  ui::Panel(panel, kCard, 26);
  panel.object().SetActive(false);
  return panel;
}

game::HeathRestoreTab& RepairTab(SceneObject& tabs, SceneObject& row, game::TabsManager& manager, GameAssets& assets) {
  UIElement& panel = SidePanel(tabs, "healthPanel");
  auto& tab = tabs.AddComponent<game::HeathRestoreTab>();
  tab.tabManager = &manager;
  tab.healthPanel = &panel.object();
  tab.selectedBus = &assets.selectedBus;
  tab.selectedUI = &Art().tabSelected;
  tab.UnSelectedUI = &Art().tabUnselected;
  ui::Text(ui::Rect(panel.object(), "healthTitle", {0.5f, 0}, {0, 60}, {480, 70}), "REPAIR", 48).bold = true;
  ui::Text(ui::Rect(panel.object(), "healthCaption", {0, 0}, {150, 170}, {240, 44}), "CONDITION", 30,
           engine::TextAlign::Left);
  tab.busCondition = &ui::Text(ui::Rect(panel.object(), "busCondition", {1, 0}, {-110, 170}, {160, 50}), "", 40,
                               engine::TextAlign::Right);
  auto& bar = ui::Rect(panel.object(), "healthSlider", {0.5f, 0}, {0, 240}, {460, 34}).object()
                  .AddComponent<engine::Slider>();
  bar.minValue = 0;
  bar.maxValue = 100;
  bar.interactable = false;
  bar.showHandle = false;
  tab.healthSlider = &bar;
  ui::Text(ui::Rect(panel.object(), "repairCaption", {0, 0}, {150, 340}, {240, 44}), "FULL REPAIR", 30,
           engine::TextAlign::Left);
  tab.repairPrice = &Price(panel.object(), "repairPrice", {1, 0}, {-150, 340}, 40);
  Button(panel.object(), "repairButton", "REPAIR", {0.5f, 1}, {0, -90}, {360, 110}, kGo)
      .onClick.AddListener([&tab] { tab.OpenRepairPanel(); });
  engine::Button& tabButton = TabButton(row, "healthTabBtn", "REPAIR", 4);
  tab.buttonBG = tabButton.GetComponent<engine::Image>();
  tabButton.onClick.AddListener([&tab] { tab.Changetab(); });
  manager.healthTabBtn = &tabButton;
  return tab;
}

}  // namespace

game::GarageView& BuildGarageScreen(SceneObject& canvas, GameAssets& assets, const GarageStage& stage,
                                    const CardTemplateMaker& makeCard) {
  engine::Engine& e = canvas.engine();
  SceneObject& root = ui::Stretched(canvas, "GarageView").object();
  root.SetActive(false);
  auto& view = root.AddComponent<game::GarageView>();
  view.selectedBus = &assets.selectedBus;
  view.busSpawnpoint = stage.spawnPoint;

  // The stage camera, drawn over the depot's own while the garage is open; a drag
  // across the stage (under every control) turns it.
  SceneObject& cameraObject = e.CreateObject("garageCamera", nullptr, false);
  cameraObject.AddComponent<engine::Camera>().depth = 1;
  auto& orbit = cameraObject.AddComponent<game::GarageCamera>();
  orbit.target = &stage.spawnPoint->transform();
  view.stageCamera = &cameraObject;
  UIElement& dragArea = ui::Stretched(root, "cameraRotation");
  dragArea.raycastTarget = true;
  dragArea.object().AddComponent<game::CameraRotation>().stageCamera = &orbit;

  ui::Text(ui::Rect(root, "garageTitle", {0.5f, 0}, {0, 70}, {700, 90}), "GARAGE", 60).bold = true;
  UIElement& coins = ui::Rect(root, "garageCoins", {1, 0}, {-230, 70}, {400, 90});
  ui::Panel(coins, kCard, 24);
  view.coinsValue = &Price(coins.object(), "coinsValue", {0.5f, 0.5f}, {-40, 0}, 50);
  Button(root, "garageBackButton", "BACK", {0, 0}, {150, 70}, {220, 90}, kBack).onClick.AddListener([] {
    if (auto* m = game::UIMainManager::Instance) m->OnBackButton();
  });

  UIElement& list = ui::Rect(root, "garageCards", {0, 0}, {190, 605}, {320, 900});
  list.object().AddComponent<engine::VerticalLayout>().spacing = 8;
  view.contentHolder = &list.object();
  static std::vector<std::shared_ptr<engine::Template>> templates;  // outlive the scene like an editor asset
  templates.push_back(makeCard(list.object()));
  view.uiPrefab = templates.back().get();

  // Bus paging, the lock badge and the bus's buy button, under the stage.
  SceneObject& busControls = ui::Stretched(root, "busControls").object();
  engine::Button& prev = Button(busControls, "garagePrevBus", "<", {0, 1}, {440, -330}, {120, 110});
  prev.onClick.AddListener([&view] { view.PreviousBus(); });
  view.prebusBtn = &prev.object();
  engine::Button& next = Button(busControls, "garageNextBus", ">", {1, 1}, {-640, -330}, {120, 110});
  next.onClick.AddListener([&view] { view.NextBus(); });
  view.nxtbusBtn = &next.object();
  view.busLock = &ui::Rect(root, "garageBusLock", {0.5f, 0}, {-90, 300}, {260, 80}).object();
  ui::Panel(*view.busLock->GetComponent<UIElement>(), {0, 0, 0, 0.55f}, 20);
  ui::Text(ui::Stretched(*view.busLock, "garageBusLockText"), "LOCKED", 44, engine::TextAlign::Center, kGold).bold =
      true;
  engine::Button& buyBus = Button(root, "garagePurchaseBtn", "BUY BUS", {0.5f, 1}, {-90, -330}, {300, 110}, kBuy);
  buyBus.onClick.AddListener([&view] { view.OpenBuyPrompt(); });
  view.purchaseBtn = &buyBus.object();
  view.purchasePrice = &Price(*view.busLock, "garageBusPrice", {0.5f, 1}, {40, 50}, 40);

  // The tab switcher and the tabs live on one object, active while the garage is open.
  SceneObject& tabs = ui::Stretched(root, "tabmanager").object();
  tabs.SetActive(false);
  view.tabmanager = &tabs;
  auto& manager = tabs.AddComponent<game::TabsManager>();
  manager.selectedBus = &assets.selectedBus;
  SceneObject& row = ui::Rect(tabs, "garageTabs", {0, 0}, {1080, 175}, {1320, 80}).object();
  game::HeathRestoreTab& repair = RepairTab(tabs, row, manager, assets);
  manager.firstTab = &repair;
  return view;
}

}  // namespace content
