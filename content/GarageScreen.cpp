/*
 * Builds the garage screen in code, still hidden, and returns its view for the caller to open.
 * BuildGarageScreen lays out the cards, stage camera, bus controls and a tabs object, then runs
 * one builder per tab. Each builder adds a tab component to the tabs object, makes its panel and
 * its button in the row, and binds clicks to the component. Tabs and view keep plain pointers to
 * the assets, the pictures and the item templates, so all of these must outlive the screen. The
 * tab manager has to exist before the tab builders run.
 */
#include "content/GarageScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/CoinBalance.h"
#include "content/GameAssets.h"
#include "content/Icons.h"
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
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/BusColorTab.h"
#include "game/menus/BusUpgradeTab.h"
#include "game/menus/CameraRotation.h"
#include "game/menus/ColorUIButton.h"
#include "game/menus/ConsoleButtonUI.h"
#include "game/menus/InstrumentalClusterTab.h"
#include "game/menus/SteeringButtonUI.h"
#include "game/menus/SteeringTab.h"
#include "game/menus/StickersUIButton.h"
#include "game/menus/Stickerstab.h"
#include "game/menus/WheelRimButton.h"
#include "game/menus/WheelRimTab.h"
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
// The same gold as the lit tab's 0xFAC733FF: 0.98, 0.78 and 0.20 of 255 round to 250, 199 and 51,
// which are FA, C7 and 33. Change both together to keep prices, highlight frames and the lit tab
// alike.
constexpr Color kGold{0.98f, 0.78f, 0.20f, 1.0f};
constexpr Color kBuy{0.90f, 0.55f, 0.10f, 1.0f};

// Pictures of the garage: the tab button backgrounds and the padlock.
struct GarageArt {
  engine::Texture tabSelected = engine::Texture::Filled("GarageTabSelected", 4, 4, 0xFAC733FF);
  engine::Texture tabUnselected = engine::Texture::Filled("GarageTabUnselected", 4, 4, 0x2E3848FF);
  engine::Texture padlock = PadlockArt();

  static engine::Texture PadlockArt() {
    engine::Texture t = engine::Texture::Filled("Padlock", 32, 32, 0x00000000);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Distances are taken from (15.5, 13). 15.5 is the middle of columns 0 to 31, which makes
        // the lock symmetrical, and row 13 lies just above the body, so the ring's upper half
        // forms the shackle.
        const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 13.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const bool shackle = y < 15 && r > 6.5f && r < 10.0f;
        const bool body = y >= 14 && y <= 29 && x >= 5 && x <= 26;
        // Columns 14 to 17 pass, since dx runs from -1.5 to 1.5 there, giving a keyhole 4 wide and
        // 6 high.
        const bool hole = body && std::abs(dx) < 2.0f && y >= 19 && y <= 24;
        if (shackle) t.Set(x, y, 0xD8DCE2FF);
        // Has to come after the shackle: both tests can hold in row 14, and the body must cover
        // the ring's ends there.
        if (body) t.Set(x, y, hole ? 0x2A2E36FF : 0xF2B632FF);
      }
    return t;
  }

};

// Built on the first call and kept until the program ends. Images and tabs store plain pointers
// into it, so the pictures must not move or be freed while a garage screen exists.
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
  // Everything scales with the text size, measured from the box's left edge. At size 40 the box is
  // 200 by 52, the coin is centred at 24 and the number's field runs from 40 to 200.
  UIElement& box = ui::Rect(parent, name + "Box", anchor, at, {size * 5.0f, size * 1.3f});
  auto& coin = ui::Rect(box.object(), name + "Coin", {0, 0.5f}, {size * 0.6f, 0}, {size, size}).object()
                   .AddComponent<engine::Image>();
  coin.sprite = &ButtonIcons().coin;
  return ui::Text(ui::Rect(box.object(), name, {0, 0.5f}, {size * 3.0f, 0}, {size * 4.0f, size * 1.3f}), "0", size,
                  engine::TextAlign::Left, kGold);
}

// A tab button in the row under the title.
engine::Button& TabButton(SceneObject& row, const std::string& name, const std::string& caption, int slot) {
  // Slots are 182 apart and buttons 172 wide, which leaves a gap of 10. Slot 6 is centred at 1182
  // and ends at 1268, inside the row's 1320; a slot 7 would end at 1450 and need a wider row.
  engine::Button& b = Button(row, name, caption, {0, 0.5f}, {90.0f + 182.0f * static_cast<float>(slot), 0}, {172, 74});
  auto* face = b.GetComponent<engine::Image>();
  face->color = Color::White();
  face->sprite = &Art().tabUnselected;
  // Relies on the caption child being named after the button plus "Text". With another name the
  // lookup finds nothing and the caption keeps the size it was made with.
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

// Unlike the shop tabs this one has no items to choose from, just a condition bar, a price and one
// button. The manager also gets its tab button, which no other builder here hands over.
game::HeathRestoreTab& RepairTab(SceneObject& tabs, SceneObject& row, game::TabsManager& manager, GameAssets& assets) {
  UIElement& panel = SidePanel(tabs, "healthPanel");
  auto& tab = tabs.AddComponent<game::HeathRestoreTab>();
  tab.tabManager = &manager;
  tab.healthPanel = &panel.object();
  tab.selectedBus = &assets.selectedBus;
  tab.selectedUI = &Art().tabSelected;
  tab.UnSelectedUI = &Art().tabUnselected;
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


// A shop's bottom panel: its title, a scrolling row for the items, the price of the clicked
// one and the buy, apply and done buttons.
struct ShopPanel {
  SceneObject* panel = nullptr;
  SceneObject* row = nullptr;  // the items' parent, inside the scroll view
  engine::Label* price = nullptr;
  SceneObject* buy = nullptr;
  SceneObject* apply = nullptr;
  SceneObject* done = nullptr;
};

// No title of its own: the lit tab above names the shop.
ShopPanel Shop(SceneObject& tabs, const std::string& name) {
  ShopPanel p;
  // Spans 410 to 1870 across, clear of the card list that ends at 350. Its top is 270 above the
  // bottom edge, just under the bus paging buttons, which reach down to 275.
  UIElement& panel = ui::Rect(tabs, name, {0, 1}, {1140, -150}, {1460, 240});
  ui::Panel(panel, kCard, 26);
  p.panel = &panel.object();
  UIElement& window = ui::Rect(panel.object(), name + "Items", {0, 0.5f}, {530, 18}, {1000, 170});
  auto& scroll = window.object().AddComponent<engine::ScrollView>();
  UIElement& row = ui::Rect(window.object(), name + "Row", {0, 0.5f}, {0, 0}, {1000, 150});
  row.object().AddComponent<engine::HorizontalLayout>().spacing = 18;
  scroll.content = &row;
  scroll.SetOffset(0);
  p.row = &row.object();
  // Buy, apply and done share one spot, so no more than one of them should be active at a time.
  // Done is the one left active here, and the tab builder passes all three to its tab.
  p.buy = &Button(panel.object(), name + "Buy", "BUY", {1, 1}, {-215, -70}, {300, 100}, kBuy).object();
  // The price of the clicked item shows over its buy button, only while it is for sale.
  p.price = &Price(*p.buy, name + "Price", {0.5f, 0}, {30, -50}, 40);
  p.price->text.clear();
  p.apply = &Button(panel.object(), name + "Apply", "APPLY", {1, 1}, {-215, -70}, {300, 100}, kGo).object();
  p.done = &Button(panel.object(), name + "Done", "DONE", {1, 1}, {-215, -70}, {300, 100}, kBack).object();
  p.buy->SetActive(false);
  p.apply->SetActive(false);
  panel.object().SetActive(false);
  return p;
}

// The marks every item button carries: the highlight frame behind its face, the lock badge
// and the "IN USE" strip of the one applied.
struct ItemMarks {
  SceneObject* selected;
  SceneObject* locked;
  SceneObject* applied;
  SceneObject* face;
};

// Builds the common look of an item onto a template's root object and returns the parts, so that
// the caller can add its own component and link them. rawFace picks the face's component: RawImage
// for rims and stickers, Image for colours, steering wheels and clusters.
ItemMarks ItemButton(SceneObject& root, bool rawFace) {
  auto& rect = root.AddComponent<UIElement>();
  rect.sizeDelta = {140, 140};
  // The root takes the clicks for the whole button. The frame and the strip have theirs turned off
  // below so that they cannot swallow a click meant for it.
  rect.raycastTarget = true;
  auto& bg = root.AddComponent<engine::Image>();
  bg.color = {0.16f, 0.19f, 0.25f, 1};
  bg.cornerRadius = 18;
  root.AddComponent<engine::Button>();
  ItemMarks m;
  // Made before the face so that it lies behind. It fills the full 140 while the face is inset by
  // 12, which leaves a gold ring 12 wide around a face of 116.
  m.selected = &ui::Stretched(root, "isSelected").object();
  ui::Panel(*m.selected->GetComponent<UIElement>(), kGold, 18).object().GetComponent<UIElement>()->raycastTarget = false;
  m.selected->SetActive(false);
  UIElement& face = ui::Stretched(root, "face", {0, 0}, {1, 1}, 12);
  if (rawFace) face.object().AddComponent<engine::RawImage>();
  else face.object().AddComponent<engine::Image>().cornerRadius = 12;
  m.face = &face.object();
  m.applied = &ui::Rect(root, "isApplied", {0.5f, 1}, {0, -16}, {116, 30}).object();
  ui::Panel(*m.applied->GetComponent<UIElement>(), kGo, 10).object().GetComponent<UIElement>()->raycastTarget = false;
  ui::Text(ui::Stretched(*m.applied, "isAppliedText"), "IN USE", 20).bold = true;
  m.locked = &ui::Rect(root, "isLocked", {1, 0}, {-26, 26}, {44, 44}).object();
  m.locked->AddComponent<engine::Image>().sprite = &Art().padlock;
  return m;
}

// Has its own builder because ColorUIButton also takes the face's Image. rawFace must stay false
// here, since the lookup below needs an Image on the face.
std::shared_ptr<engine::Template> ColorTemplate() {
  return std::make_shared<engine::Template>("colorButton", [](SceneObject& root, engine::Engine&) {
    const ItemMarks m = ItemButton(root, false);
    auto& b = root.AddComponent<game::ColorUIButton>();
    b.isSelected = m.selected;
    b.isLocked = m.locked;
    b.isApplied = m.applied;
    b.colorImg = m.face->GetComponent<engine::Image>();
  });
}

// Works for a ButtonUI class with the fields isSelected, isLocked and isApplied. The builder runs
// later, when a button is made from the template, so each button gets its own marks; rawFace is
// captured by value because this call is over by then.
template <class ButtonUI>
std::shared_ptr<engine::Template> ItemTemplate(const char* name, bool rawFace) {
  return std::make_shared<engine::Template>(name, [rawFace](SceneObject& root, engine::Engine&) {
    const ItemMarks m = ItemButton(root, rawFace);
    auto& b = root.AddComponent<ButtonUI>();
    b.isSelected = m.selected;
    b.isLocked = m.locked;
    b.isApplied = m.applied;
  });
}

// Templates outlive the scene like an editor's assets.
const engine::Template* Keep(std::shared_ptr<engine::Template> t) {
  // The vector owns the templates and callers get a plain pointer. It stays good when the vector
  // grows, because it leads to the template itself and not to a slot in the vector. Entries are
  // not removed, so each build of the screen adds a new set.
  static std::vector<std::shared_ptr<engine::Template>> kept;
  kept.push_back(std::move(t));
  return kept.back().get();
}

// Hands its tab back through out because the manager needs it as the first tab. The other four
// shops follow the same pattern: build the panel, add the component, link the parts, bind the
// buttons, then add the tab button in a fixed slot.
void PaintTab(SceneObject& tabs, SceneObject& row, game::TabsManager& manager, game::BusColorTab*& out) {
  const ShopPanel p = Shop(tabs, "colorPanelBG");
  auto& tab = tabs.AddComponent<game::BusColorTab>();
  tab.tabManager = &manager;
  tab.colorsPanel = p.row;
  tab.colorPanelBG = p.panel;
  tab.applyColor = p.apply;
  tab.buyColor = p.buy;
  tab.doneBtn = p.done;
  tab.colorPrice = p.price;
  tab.colorButton = Keep(ColorTemplate());
  tab.selectedUI = &Art().tabSelected;
  tab.UnSelectedUI = &Art().tabUnselected;
  p.apply->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.ApplyColor(); });
  p.buy->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.OpenBuyPrompt(); });
  engine::Button& b = TabButton(row, "paintTabBtn", "PAINT", 0);
  tab.buttonBG = b.GetComponent<engine::Image>();
  b.onClick.AddListener([&tab] { tab.Changetab(); });
  out = &tab;
}

void RimTab(SceneObject& tabs, SceneObject& row, game::TabsManager& manager) {
  const ShopPanel p = Shop(tabs, "wheelsPanel");
  auto& tab = tabs.AddComponent<game::WheelRimTab>();
  tab.tabsManager = &manager;
  tab.wheelsPanel = p.panel;
  // This tab takes the row's transform where the paint tab takes the row object; both make the
  // scrolling row the parent, not the whole panel.
  tab.rimParent = &p.row->transform();
  tab.applybtn = p.apply;
  tab.buyBtn = p.buy;
  tab.doneBtn = p.done;
  tab.pricetext = p.price;
  tab.uiPrefab = Keep(ItemTemplate<game::WheelRimButton>("rimButton", true));
  tab.selectedUI = &Art().tabSelected;
  tab.UnSelectedUI = &Art().tabUnselected;
  p.apply->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.ApplyRim(); });
  p.buy->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.OpenbuyPrompt(); });
  engine::Button& b = TabButton(row, "rimTabBtn", "RIMS", 1);
  tab.buttonBG = b.GetComponent<engine::Image>();
  b.onClick.AddListener([&tab] { tab.ChangeTab(); });
}

void StickerTab(SceneObject& tabs, SceneObject& row, game::TabsManager& manager) {
  const ShopPanel p = Shop(tabs, "stickersPanel");
  auto& tab = tabs.AddComponent<game::Stickerstab>();
  tab.tabsManager = &manager;
  tab.stickersPanel = p.panel;
  tab.stickerParent = &p.row->transform();
  tab.applyBtn = p.apply;
  tab.buyButton = p.buy;
  tab.doneBtn = p.done;
  tab.priceText = p.price;
  tab.uiPrefab = Keep(ItemTemplate<game::StickersUIButton>("stickerButton", true));
  tab.selectedUI = &Art().tabSelected;
  tab.unSelectedUI = &Art().tabUnselected;
  p.apply->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.ApplySticker(); });
  p.buy->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.OpenBuyPrompt(); });
  engine::Button& b = TabButton(row, "stickerTabBtn", "STICKERS", 2);
  tab.buttonBG = b.GetComponent<engine::Image>();
  b.onClick.AddListener([&tab] { tab.ChangeTab(); });
}

// One quality's row on the upgrade panel: caption, bar, percent, the MAX marker, the step's
// price and the button that asks to buy it.
struct UpgradeRow {
  engine::Slider* bar;
  engine::Label* percent;
  engine::Label* cost;
  SceneObject* marker;
};

// key is what goes to OpenBuyPrompt, while name just prefixes the object names. y is the caption's
// height in the panel and the other parts hang from it: with y at 120 the bar sits at 162 and the
// plus button at 142.
UpgradeRow Upgrade(SceneObject& panel, game::BusUpgradeTab& tab, const std::string& key, const std::string& caption,
                   const std::string& name, float y) {
  UpgradeRow r;
  ui::Text(ui::Rect(panel, name + "Caption", {0, 0}, {150, y}, {240, 40}), caption, 28, engine::TextAlign::Left);
  r.percent =
      &ui::Text(ui::Rect(panel, name + "_text", {0, 0}, {375, y + 42}, {80, 36}), "", 26, engine::TextAlign::Right);
  auto& bar = ui::Rect(panel, name + "_Slider", {0, 0}, {185, y + 42}, {290, 24}).object().AddComponent<engine::Slider>();
  bar.minValue = 0;
  bar.maxValue = 100;
  bar.interactable = false;
  bar.showHandle = false;
  r.bar = &bar;
  r.marker = &ui::Rect(panel, name + "_upgraded", {0, 0}, {330, y + 2}, {80, 30}).object();
  ui::Panel(*r.marker->GetComponent<UIElement>(), kGold, 10).object().GetComponent<UIElement>()->raycastTarget = false;
  ui::Text(ui::Stretched(*r.marker, name + "_upgradedText"), "MAX", 22, engine::TextAlign::Center,
           {0.1f, 0.1f, 0.1f, 1}).bold = true;
  r.cost = &Price(panel, name + "_Cost", {1, 0}, {-180, y}, 30);
  // key is copied into the lambda since the parameter may be gone when the button is clicked. tab
  // refers to the component itself, which outlives this call.
  Button(panel, name + "Button", "+", {1, 0}, {-60, y + 22}, {80, 70}, kGo).onClick.AddListener([&tab, key] {
    tab.OpenBuyPrompt(key);
  });
  return r;
}

game::BusUpgradeTab& UpgradeTab(SceneObject& tabs, SceneObject& row, game::TabsManager& manager) {
  UIElement& panel = SidePanel(tabs, "upgradePanel");
  auto& tab = tabs.AddComponent<game::BusUpgradeTab>();
  tab.tabsManager = &manager;
  tab.upgradePanel = &panel.object();
  tab.selected = &Art().tabSelected;
  tab.unselected = &Art().tabUnselected;
  SceneObject& p = panel.object();
  // Rows are 115 apart. The last starts at 465 and its button ends at 522, within the panel's
  // height of 600. The first string is a key for OpenBuyPrompt, so it cannot be reworded freely
  // like the caption after it.
  const UpgradeRow acc = Upgrade(p, tab, "Acceleration", "ACCELERATION", "acc", 120);
  const UpgradeRow brake = Upgrade(p, tab, "Brake", "BRAKES", "brake", 235);
  const UpgradeRow stab = Upgrade(p, tab, "Stability", "STABILITY", "stability", 350);
  const UpgradeRow comfort = Upgrade(p, tab, "Comfort", "COMFORT", "comfort", 465);
  tab.acc_Slider = acc.bar, tab.acc_text = acc.percent, tab.acc_Cost = acc.cost, tab.acc_upgraded = acc.marker;
  tab.brake_Slider = brake.bar, tab.brake_text = brake.percent, tab.brake_Cost = brake.cost,
  tab.brake_Upgraded = brake.marker;
  tab.stability_Slider = stab.bar, tab.stability_text = stab.percent, tab.stability_Cost = stab.cost,
  tab.stability_Upgraded = stab.marker;
  tab.comfort_Slider = comfort.bar, tab.comfort_text = comfort.percent, tab.comfort_Cost = comfort.cost,
  tab.comfort_upgrated = comfort.marker;
  engine::Button& b = TabButton(row, "upgradeTabBtn", "UPGRADES", 3);
  tab.buttonBG = b.GetComponent<engine::Image>();
  b.onClick.AddListener([&tab] { tab.ChangeTab(); });
  return tab;
}

// A close view of the driving display: the cluster above the steering wheel, as the driver sees them.
struct Cockpit {
  engine::Image* wheel;
  engine::Image* cluster;
};

// Hangs above the shop panel as its child, so it appears and disappears along with it. Its centre
// is 330 over the panel's top edge and it is 520 high, which leaves a gap of 70 between them.
Cockpit CockpitView(SceneObject& panel, const std::string& name) {
  UIElement& view = ui::Rect(panel, name, {0, 0}, {440, -330}, {820, 520});
  ui::Panel(view, {0.05f, 0.06f, 0.08f, 0.94f}, 30);
  ui::Panel(ui::Rect(view.object(), name + "Dash", {0.5f, 0}, {0, 170}, {760, 260}), {0.12f, 0.13f, 0.16f, 1}, 24)
      .object().GetComponent<UIElement>()->raycastTarget = false;
  Cockpit c;
  c.cluster = &ui::Rect(view.object(), name + "Cluster", {0.5f, 0}, {0, 170}, {480, 240}).object()
                   .AddComponent<engine::Image>();
  // Runs from 250 to 550 down the view, so it overlaps the cluster, which ends at 290, and goes 30
  // past the view's lower edge. Created after the cluster so that the wheel lies in front.
  c.wheel = &ui::Rect(view.object(), name + "Wheel", {0.5f, 1}, {0, -120}, {300, 300}).object()
                 .AddComponent<engine::Image>();
  c.wheel->preserveAspect = true;
  return c;
}

void SteeringShop(SceneObject& tabs, SceneObject& row, game::TabsManager& manager) {
  ShopPanel p = Shop(tabs, "steeringPanel");
  auto& tab = tabs.AddComponent<game::SteeringTab>();
  tab.tabsManager = &manager;
  tab.steeringPanel = p.panel;
  tab.steeringparent = p.row;
  tab.applybtn = p.apply;
  tab.buyBtn = p.buy;
  tab.doneBtn = p.done;
  tab.steeringPrice = p.price;
  tab.steeringUI = Keep(ItemTemplate<game::SteeringButtonUI>("steeringButton", false));
  tab.selected = &Art().tabSelected;
  tab.unselected = &Art().tabUnselected;
  const Cockpit c = CockpitView(*p.panel, "steeringCockpit");
  tab.cockpitWheel = c.wheel;
  tab.cockpitCluster = c.cluster;
  p.apply->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.ApplySteering(); });
  // Calls PurchaseSteering directly, while the paint, rim, sticker and upgrade buttons call a
  // prompt method first. The links to controls outside the panel are not set in this function;
  // BuildGarageScreen adds them afterwards.
  p.buy->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.PurchaseSteering(); });
  engine::Button& b = TabButton(row, "steeringTabBtn", "STEERING", 5);
  tab.buttonBG = b.GetComponent<engine::Image>();
  b.onClick.AddListener([&tab] { tab.ChangeTab(); });
}

void ClusterShop(SceneObject& tabs, SceneObject& row, game::TabsManager& manager) {
  ShopPanel p = Shop(tabs, "instrumentalPanel");
  auto& tab = tabs.AddComponent<game::InstrumentalClusterTab>();
  tab.tabsManager = &manager;
  tab.instrumentalPanel = p.panel;
  tab.consoleParent = p.row;
  tab.applyBtn = p.apply;
  tab.buyBtn = p.buy;
  tab.doneBtn = p.done;
  tab.consolePrice = p.price;
  tab.ClusterUI = Keep(ItemTemplate<game::ConsoleButtonUI>("clusterButton", false));
  tab.selected = &Art().tabSelected;
  tab.unselected = &Art().tabUnselected;
  const Cockpit c = CockpitView(*p.panel, "clusterCockpit");
  tab.cockpitWheel = c.wheel;
  tab.cockpitCluster = c.cluster;
  // ApplySteering and PurchaseSteering are InstrumentalClusterTab's own methods, despite their
  // names, and do not reach the steering tab. The tab button below likewise calls ChangeState
  // where the steering tab has ChangeTab.
  p.apply->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.ApplySteering(); });
  p.buy->GetComponent<engine::Button>()->onClick.AddListener([&tab] { tab.PurchaseSteering(); });
  engine::Button& b = TabButton(row, "clusterTabBtn", "CLUSTERS", 6);
  tab.buttonBG = b.GetComponent<engine::Image>();
  b.onClick.AddListener([&tab] { tab.ChangeState(); });
}
}  // namespace

game::GarageView& BuildGarageScreen(SceneObject& canvas, GameAssets& assets, const GarageStage& stage,
                                    const CardTemplateMaker& makeCard) {
  engine::Engine& e = canvas.engine();
  SceneObject& root = ui::Stretched(canvas, "GarageView").object();
  // Switched off before the first component is added, so the half-wired screen is not live while
  // it is being built. Nothing below switches it on again.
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
  // Has to stay the root's first child: controls made later lie over it and get their clicks
  // first. Created further down, it would cover the ones before it.
  UIElement& dragArea = ui::Stretched(root, "cameraRotation");
  dragArea.raycastTarget = true;
  dragArea.object().AddComponent<game::CameraRotation>().stageCamera = &orbit;

  ui::Text(ui::Rect(root, "garageTitle", {0.5f, 0}, {0, 70}, {700, 90}), "GARAGE", 60).bold = true;
  view.coinsValue = &CoinBalance(root, "coinsValue", {1, 0}, {-230, 70}, {400, 90}, 48);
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
  engine::Button& prev = Button(busControls, "garagePrevBus", "<", {0, 1}, {480, -330}, {120, 110});
  PutIcon(prev.object(), ButtonIcons().arrowLeft, 64);
  prev.onClick.AddListener([&view] { view.PreviousBus(); });
  view.prebusBtn = &prev.object();
  engine::Button& next = Button(busControls, "garageNextBus", ">", {0, 1}, {1240, -330}, {120, 110});
  PutIcon(next.object(), ButtonIcons().arrowRight, 64);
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
  // Keys and pads turn the camera with this (or Q and E), as a drag does.
  Button(busControls, "rotateCamera", "ROTATE", {0, 0}, {520, 290}, {200, 80}, kBack)
      .onClick.AddListener([&orbit] { orbit.Turn(45.0f); });

  // The tab switcher and the tabs live on one object, active while the garage is open.
  SceneObject& tabs = ui::Stretched(root, "tabmanager").object();
  tabs.SetActive(false);
  view.tabmanager = &tabs;
  auto& manager = tabs.AddComponent<game::TabsManager>();
  manager.selectedBus = &assets.selectedBus;
  SceneObject& row = ui::Rect(tabs, "garageTabs", {0, 0}, {1080, 175}, {1320, 80}).object();
  game::BusColorTab* paint = nullptr;
  // The order of these calls does not place the buttons in the row; the slot number inside each
  // builder does. PaintTab must run before firstTab is set below, as paint is null until then.
  PaintTab(tabs, row, manager, paint);
  RimTab(tabs, row, manager);
  StickerTab(tabs, row, manager);
  game::BusUpgradeTab& upgrades = UpgradeTab(tabs, row, manager);
  RepairTab(tabs, row, manager, assets);
  SteeringShop(tabs, row, manager);
  ClusterShop(tabs, row, manager);
  manager.firstTab = paint;
  // The tabs that need the stage's space hide the bus controls and stop the camera turning.
  const std::vector<SceneObject*> others = {&busControls, &list.object()};
  upgrades.otherButtons = others;
  upgrades.cameraRotation = &dragArea.object();
  // Searches by type because SteeringShop returns nothing. The argument true includes inactive
  // objects, which matters here as the root and the tabs object are both switched off.
  for (auto* t : tabs.GetComponentsInChildren<game::SteeringTab>(true)) {
    t->otherButtons = others;
    t->cameraRotation = &dragArea.object();
    // The badge and the buy button lie outside otherButtons, so the tab gets them in fields of
    // their own. This has to come after both were created above, or it would copy unset pointers.
    t->lockImg = view.busLock;
    t->busBuyBtn = view.purchaseBtn;
  }
  for (auto* t : tabs.GetComponentsInChildren<game::InstrumentalClusterTab>(true)) {
    t->otherButtons = others;
    t->cameraRotation = &dragArea.object();
    t->lockImg = view.busLock;
    t->busBuyBtn = view.purchaseBtn;
  }
  return view;
}

}  // namespace content
