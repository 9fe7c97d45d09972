// Playing the real screens without a pointer: Enter, Tab and the arrows, or
// a pad's A and d-pad, move a highlight across the buttons and tap them, from
// the dashboard into a ride; on the road the same keys drive again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/SdlEvents.h"
#include "app/desktop/DesktopInput.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"
#include "game/traffic/MotorBikeController.h"
#include "game/GameFixture.h"

namespace {

using app_test::KeyEvent;
using app_test::PadButton;

class MenuFocusTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame(10);
    input_ = std::make_unique<app::DesktopInput>(engine());
  }
  void TearDown() override {
    input_.reset();
    GameFixture::TearDown();
  }

  engine::Engine& engine() { return run().engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      input_->BeginFrame();
      engine().Step(game_test::kFrame);
    }
  }
  void Tap(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    input_->Handle(KeyEvent(code, true, false, mod));
    input_->Handle(KeyEvent(code, false, false, mod));
    Frames(2);
  }
  void Pad(Uint8 button) {
    input_->Handle(PadButton(button, true));
    input_->Handle(PadButton(button, false));
    Frames(2);
  }
  bool Shown(const std::string& name) { return engine().world().FindActive(name) != nullptr; }
  // Frames until the named object shows; a scene load works on a thread in real time, so
  // frames wait for it, with a minute's limit.
  bool WaitFor(const std::string& name, int frames = 900) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; !Shown(name) && (i < frames || engine().scenes().loading()); ++i) {
      if (std::chrono::steady_clock::now() > deadline) break;
      Frames(1);
      if (engine().scenes().loading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Shown(name);
  }
  // The object the highlight is on, found by its rectangle.
  std::string Highlighted() {
    const auto rect = input_->FocusRect();
    if (!rect) return "";
    for (engine::SceneObject* o : engine().world().Objects()) {
      const auto* ui = o->GetComponent<engine::UIElement>();
      if (!ui || !o->activeInHierarchy()) continue;
      const engine::Rect r = ui->ScreenRect();
      if (r.x == rect->x && r.y == rect->y && r.w == rect->w && r.h == rect->h && o->GetComponent<engine::Button>())
        return o->name();
    }
    return "?";
  }
  // Tabs until the highlight is on the named button; false when a full round never reaches it.
  bool TabTo(const std::string& name) {
    for (int i = 0; i < 40; ++i) {
      if (input_->FocusRect() && Highlighted() == name) return true;
      Tap(SDL_SCANCODE_TAB);
    }
    return false;
  }
  int ShownSpeed() {
    const auto* label = engine().world().FindActive("speedtext")->GetComponent<engine::Label>();
    return std::stoi(label->text);
  }

  std::unique_ptr<app::DesktopInput> input_;
};

TEST_F(MenuFocusTest, TheKeyboardAloneTakesTheDashboardIntoADrivenRide) {
  ASSERT_TRUE(Shown("DashboardView"));
  EXPECT_FALSE(input_->FocusRect()) << "no highlight until a key asks for it";
  Tap(SDL_SCANCODE_TAB);
  EXPECT_EQ(Highlighted(), "playButton") << "the first Tab shows the screen's main button";
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(WaitFor("BusSelectionView"));
  ASSERT_TRUE(TabTo("nextBtn"));
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(WaitFor("CitySelection"));
  ASSERT_TRUE(TabTo("city0"));
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(WaitFor("RouteSelectionView"));
  Frames(5);
  EXPECT_EQ(Highlighted(), "acceptButton") << "the panel's buttons only; the driving display under it is out of reach";
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Highlighted(), "backButton");
  Tap(SDL_SCANCODE_RIGHT);
  Tap(SDL_SCANCODE_RETURN);
  Frames(30);
  ASSERT_FALSE(Shown("RouteSelectionView"));

  // On the road the arrows and Enter drive again; the highlight stays hidden until Tab.
  Tap(SDL_SCANCODE_SPACE);
  Frames(150);
  Tap(SDL_SCANCODE_4);
  input_->Handle(KeyEvent(SDL_SCANCODE_UP, true));
  Frames(240);
  input_->Handle(KeyEvent(SDL_SCANCODE_UP, false));
  EXPECT_GT(ShownSpeed(), 5);
  EXPECT_FALSE(input_->FocusRect());

  // Tab reaches the driving display's own buttons too.
  ASSERT_TRUE(TabTo("pauseButton"));
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(WaitFor("PauseView", 10));
  EXPECT_EQ(Highlighted(), "resumeButton");
  Tap(SDL_SCANCODE_RETURN);
  Frames(5);
  EXPECT_FALSE(Shown("PauseView"));
}

TEST_F(MenuFocusTest, TheKeyboardAloneChoosesTheMotorbikeAndTheArrowsRideIt) {
  ASSERT_TRUE(TabTo("testDriveButton"));
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(WaitFor("TestDriveChoice", 10));
  EXPECT_EQ(Highlighted(), "testDriveBusButton") << "the page's own buttons, the bus first";
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Highlighted(), "testDriveBikeButton");
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(WaitFor("MotorBike"));
  Frames(30);

  // No pedals on screen, yet the arrows ride instead of moving a highlight.
  input_->Handle(KeyEvent(SDL_SCANCODE_UP, true));
  input_->Handle(KeyEvent(SDL_SCANCODE_RIGHT, true));
  Frames(60);
  input_->Handle(KeyEvent(SDL_SCANCODE_RIGHT, false));
  input_->Handle(KeyEvent(SDL_SCANCODE_UP, false));
  const auto& bike = *engine().world().FindActive("MotorBike")->GetComponent<game::MotorBikeController>();
  EXPECT_GT(bike.speed() * 3.6f, 20);
  EXPECT_GT(bike.transform().eulerAngles().y, 5) << "turned right";
  EXPECT_FALSE(input_->FocusRect());

  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(WaitFor("DashboardView"));
}

TEST_F(MenuFocusTest, TabWrapsBothWaysAndArrowsMoveToTheNeighbourThatWay) {
  Tap(SDL_SCANCODE_TAB);
  ASSERT_EQ(Highlighted(), "playButton");
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Highlighted(), "garageButton");
  Tap(SDL_SCANCODE_RIGHT);
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Highlighted(), "settingsButton");
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Highlighted(), "settingsButton") << "nothing further right: the highlight stays";
  Tap(SDL_SCANCODE_TAB);
  const std::string afterLast = Highlighted();
  Tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Highlighted(), "settingsButton") << "Shift+Tab goes back to where Tab came from";
  EXPECT_NE(afterLast, "settingsButton");

  // The mouse hides the highlight; the next key shows it where it was.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  input_->Handle(move);
  EXPECT_FALSE(input_->FocusRect());
  Tap(SDL_SCANCODE_TAB);
  EXPECT_EQ(Highlighted(), "settingsButton");
}

TEST_F(MenuFocusTest, APadPlaysTheMenusWithAAndTheDpadThenDrivesWithThem) {
  Pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(WaitFor("BusSelectionView")) << "A on a screen with nothing highlighted presses its main button";
  ASSERT_TRUE(TabTo("nextBtn"));
  Pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(WaitFor("CitySelection"));
  ASSERT_TRUE(TabTo("city0"));
  Pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(WaitFor("RouteSelectionView"));
  Frames(5);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Highlighted(), "acceptButton");
  Pad(SDL_CONTROLLER_BUTTON_A);
  Frames(30);
  ASSERT_FALSE(Shown("RouteSelectionView"));
  // Now A is the engine button again and the d-pad the gears.
  Pad(SDL_CONTROLLER_BUTTON_A);
  Frames(150);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  SDL_Event trigger{};
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.caxis.value = 32000;
  input_->Handle(trigger);
  Frames(240);
  EXPECT_GT(ShownSpeed(), 5);
}

}  // namespace
