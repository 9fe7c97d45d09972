// The save text: exact layout, float formatting, round trip, lenient and strict reading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/data/FreshSave.h"
#include "game/data/SaveFormat.h"

namespace game {
namespace {

// A one-bus, one-wheel, one-cluster catalog small enough to spell its save text out.
struct TinyCatalog {
  BusDataContainer bus;
  SteeringConsoleModel steering;

  // These values are spelled out again in the expected text of the layout test below, and the
  // salvage test relies on some of them as fallbacks, so a change here has to be made there too.
  TinyCatalog() {
    bus.busName = "Test Bus";
    bus.BusIndex = 0;
    bus.isPurchased = true;
    bus.price = 0;
    bus.selectedColor = 0;
    bus.busColors = {{{1, 0.5f, 0, 1}, 0, 0, true}};
    bus.wheelRims = {{0, 0, true, {}}};
    // Priced and not yet bought, unlike the rim above, so that a mix-up of the two lists changes
    // the text.
    bus.stickers = {{0, 250, false, {}}};
    bus.acceleration = 1000;
    bus.m_MaxAcc = 2000;
    bus.accUpgradePrice = 200;
    bus.brakeForce = 6000;
    bus.m_MaxBrake = 9000;
    bus.brakeUpgradePrice = 180;
    bus.stability = 45;
    bus.m_MaxStability = 100;
    bus.stabilityUpgradePrice = 150;
    // The one stat with a fraction; the other stats show that whole floats are still written with
    // ".0".
    bus.comfort = 40.5f;
    bus.m_MaxComfort = 100;
    bus.comfortUpgradePrice = 120;
    steering.GetSteeringData = {{{}, 0, true}};
    steering.GetInstrumentalClusters = {{{}, 700, false}};
  }
};

// Pins the save text byte for byte. A renamed, added or reordered key fails here, as does a
// changed number format, even if the reader would still accept the result.
TEST(SaveText, FreshSaveIsOneLineWithKeysInFieldOrder) {
  TinyCatalog c;
  const std::string text = ToSaveText(MakeFreshSave({&c.bus}, c.steering, kGuestPlayerName));
  EXPECT_EQ(text,
            R"({"playerDataModel":{"coins":0,"steeringIndex":0,"instrumentalCluster":0,"lastSelcetedBus":0,)"
            R"("playerName":"GuestDriver"},"busCustomizationData":[{"busName":"Test Bus","selectedColor":0,)"
            R"("price":0,"busHealth":100,"maxBusHealth":100,"isPurchased":true,"busColors":[{"colorCode":"#FF7F00FF",)"
            R"("colorIndex":0,"price":0,"isPurchased":true}],"selectedRim":0,"wheelRims":[{"rimIndex":0,"price":0,)"
            R"("isPurchased":true}],"selectedSticker":0,"stickers":[{"stickerIndex":0,"price":250,"isPurchased":false}],)"
            R"("acceleration":1000.0,"maxAcceleration":2000.0,"accUpgradePrice":200.0,"brake":6000.0,"maxBrake":9000.0,)"
            R"("brakeUpgradePrice":180.0,"stability":45.0,"maxStability":100.0,"stabilityUpgradePrice":150.0,)"
            R"("comfort":40.5,"maxComfort":100.0,"comfortUpgradePrice":120.0}],"settingsData":{"musicPercent":0.0,)"
            R"("soundPercent":0.0,"controls":2,"graphics":1},"steeringData":[{"price":0,"isPurchased":true}],)"
            R"("instrumentalClusterModels":[{"price":700,"isPurchased":false}]})");
}

// The text must be the shortest that gives the same float again. Widening 0.1f to a double before
// printing would write 0.10000000149011612 in place of 0.1.
TEST(SaveText, FloatsAreWrittenInTheirShortestForm) {
  const struct {
    float value;
    const char* written;
  } cases[] = {{0.5f, "0.5"}, {1.25f, "1.25"}, {0.1f, "0.1"}, {-80.0f, "-80.0"}, {3.3f, "3.3"}, {1e-7f, "1e-07"}};
  for (const auto& c : cases) {
    MainDataModel m;
    m.settingsData.musicPercent = c.value;
    const std::string text = ToSaveText(m);
    // The comma belongs to the search: without it "0.1" would also be found at the start of a
    // longer number such as 0.10000000149011612.
    EXPECT_NE(text.find(std::string("\"musicPercent\":") + c.written + ","), std::string::npos) << text;
  }
}

// JSON has no notation for NaN or infinity, so the writer has to substitute finite numbers. NaN
// comes back as 0 and negative infinity as the lowest finite float, and the save stays readable.
TEST(SaveText, NonFiniteFloatsStillGiveAReadableSave) {
  MainDataModel m;
  m.settingsData.musicPercent = std::numeric_limits<float>::quiet_NaN();
  m.settingsData.soundPercent = -std::numeric_limits<float>::infinity();
  const SaveParse back = ParseSaveText(ToSaveText(m));
  ASSERT_TRUE(back.model) << back.error;
  EXPECT_EQ(back.model->settingsData.musicPercent, 0.0f);
  EXPECT_EQ(back.model->settingsData.soundPercent, std::numeric_limits<float>::lowest());
}

TEST(SaveText, RoundTripKeepsEveryField) {
  TinyCatalog c;
  // The same catalog bus is used twice and only the second record is changed below, so the list
  // holds two different buses. The name mixes a non-ASCII letter with quotes that have to be
  // escaped.
  MainDataModel m = MakeFreshSave({&c.bus, &c.bus}, c.steering, "Zoë \"the\" driver");
  m.playerDataModel.coins = -1234;
  m.playerDataModel.steeringIndex = 3;
  m.playerDataModel.instrumentalCluster = 2;
  m.playerDataModel.lastSelcetedBus = 1;
  m.busCustomizationData[1].busHealth = -2;
  m.busCustomizationData[1].selectedColor = 5;
  m.busCustomizationData[1].selectedRim = 2;
  m.busCustomizationData[1].selectedSticker = 3;
  m.busCustomizationData[1].acceleration = 0.1f;
  m.busCustomizationData[1].busColors[0].colorCode = "#01020304";
  // The values are given in field order: music, sound, controls, graphics.
  m.settingsData = {-80.0f, -12.5f, Controls::Gyro, Graphics::High};

  const std::string text = ToSaveText(m);
  const SaveParse back = ParseSaveText(text);
  ASSERT_TRUE(back.model) << back.error;
  // Writing the parsed model again compares every saved field at once. The checks that follow use
  // literal values, which also catches a mistake made in the same way by writer and reader.
  EXPECT_EQ(ToSaveText(*back.model), text);
  const MainDataModel& r = *back.model;
  EXPECT_EQ(r.playerDataModel.playerName, "Zoë \"the\" driver");
  EXPECT_EQ(r.playerDataModel.coins, -1234);
  EXPECT_EQ(r.busCustomizationData.size(), 2u);
  EXPECT_EQ(r.busCustomizationData[1].busHealth, -2);
  EXPECT_EQ(r.busCustomizationData[1].acceleration, 0.1f);
  EXPECT_EQ(r.settingsData.controls, Controls::Gyro);
  EXPECT_EQ(r.settingsData.graphics, Graphics::High);
  EXPECT_EQ(r.settingsData.soundPercent, -12.5f);
}

// The byte FF can't occur in valid UTF-8, and the JSON library by default throws when asked to
// write such a string. A save must still come out, at the price of a changed name.
TEST(SaveText, InvalidUtf8InANameIsWrittenWithoutThrowing) {
  MainDataModel m;
  m.playerDataModel.playerName = "Bad\xff name";
  const SaveParse back = ParseSaveText(ToSaveText(m));
  ASSERT_TRUE(back.model) << back.error;
  EXPECT_NE(back.model->playerDataModel.playerName, m.playerDataModel.playerName);
}

// Reading is lenient about which keys are present, but not about their types. An absent key leaves
// the default of a newly made model, which is not the value a fresh save would have.
TEST(SaveRead, MissingAndUnknownKeysLeaveDefaults) {
  const SaveParse p = ParseSaveText(
      R"({"mystery":{"deep":[1,2,{"x":null}]},"playerDataModel":{"coins":5,"extra":"ignored"},)"
      R"("busCustomizationData":[{"busName":"Only Name","newField":[true]},{}],)"
      R"("settingsData":{"controls":0}})");
  ASSERT_TRUE(p.model) << p.error;
  const MainDataModel& m = *p.model;
  EXPECT_EQ(m.playerDataModel.coins, 5);
  EXPECT_EQ(m.playerDataModel.steeringIndex, 0);
  EXPECT_EQ(m.playerDataModel.playerName, "");
  // The empty object still counts as a bus, so positions in the list are kept.
  ASSERT_EQ(m.busCustomizationData.size(), 2u);
  EXPECT_EQ(m.busCustomizationData[0].busName, "Only Name");
  // 0 and not the 100 of a fresh save, because plain parsing knows nothing of the catalog. Filling
  // gaps with fresh values is what SalvageSaveText does.
  EXPECT_EQ(m.busCustomizationData[0].busHealth, 0);
  EXPECT_TRUE(m.busCustomizationData[0].busColors.empty());
  EXPECT_EQ(m.busCustomizationData[1].busName, "");
  EXPECT_TRUE(m.steeringData.empty());
  EXPECT_TRUE(m.instrumentalClusterModels.empty());
  EXPECT_EQ(m.settingsData.controls, Controls::Buttons);  // 0 selects the on-screen buttons
  // The key is absent, so this is the default and not the Medium of a fresh save.
  EXPECT_EQ(m.settingsData.graphics, Graphics::Low);

  // The unknown keys are simply gone when the save is written again.
  EXPECT_EQ(ToSaveText(m).find("mystery"), std::string::npos);
}

// Integer fields go by value and not by notation: 3.0, 1e1 and 2.0 are accepted because they are
// whole, up to both ends of the 32-bit range.
TEST(SaveRead, NumbersAcceptedAtTheirLimits) {
  const SaveParse p = ParseSaveText(
      R"({"playerDataModel":{"coins":2147483647,"steeringIndex":-2147483648,"instrumentalCluster":3.0,)"
      R"("lastSelcetedBus":1e1},"settingsData":{"musicPercent":-80,"soundPercent":1e-3,"controls":2.0},)"
      R"("steeringData":[{"price":123456789.0},{"price":2147483647.0},{"price":-2147483648.0}]})");
  ASSERT_TRUE(p.model) << p.error;
  EXPECT_EQ(p.model->playerDataModel.coins, 2147483647);
  // Written as a subtraction because 2147483648 doesn't fit in an int, and the minus sign would be
  // applied only after the literal is read.
  EXPECT_EQ(p.model->playerDataModel.steeringIndex, -2147483647 - 1);
  EXPECT_EQ(p.model->playerDataModel.instrumentalCluster, 3);
  EXPECT_EQ(p.model->playerDataModel.lastSelcetedBus, 10);
  EXPECT_EQ(p.model->settingsData.musicPercent, -80.0f);
  EXPECT_EQ(p.model->settingsData.soundPercent, 0.001f);
  EXPECT_EQ(p.model->settingsData.controls, Controls::steeringWheels);
  // Whole numbers written with a zero fraction are read exactly, not at float precision.
  ASSERT_EQ(p.model->steeringData.size(), 3u);
  // A detour through float would give 123456792, the nearest value that type can hold.
  EXPECT_EQ(p.model->steeringData[0].price, 123456789);
  // As a float this would round up to 2147483648, one past the largest int.
  EXPECT_EQ(p.model->steeringData[1].price, 2147483647);
  EXPECT_EQ(p.model->steeringData[2].price, -2147483647 - 1);
}

// One wrong value anywhere makes the strict reader refuse the whole text, so that no half-read
// model gets used. The error names the place as a path, with dots between fields and zero-based
// positions in brackets, as in busCustomizationData[1].wheelRims[0].price.
TEST(SaveRead, UnreadableTextsGiveNoModelAndSayWhy) {
  // The text is a std::string because the nesting row is put together at run time. That row holds
  // 100000 open brackets, so the depth has to be limited before recursion can exhaust the stack.
  // In the float row, 1e39 lies beyond the largest float, about 3.4e38. In the last row, C3 opens
  // a two-byte character but 28 can't continue it.
  const struct {
    const char* what;
    std::string text;
    const char* errorMentions;
  } cases[] = {
      {"empty", "", ""},
      {"not JSON", "hello", ""},
      {"truncated", R"({"playerDataModel":{"coins":1)", ""},
      {"trailing garbage", R"({"playerDataModel":{}} x)", ""},
      {"two objects", "{}{}", ""},
      {"list at the top", "[]", "top level"},
      {"number at the top", "42", "top level"},
      {"null at the top", "null", "top level"},
      {"text for a number", R"({"playerDataModel":{"coins":"5"}})", "playerDataModel.coins"},
      {"null for a number", R"({"playerDataModel":{"coins":null}})", "coins"},
      {"null for a text", R"({"playerDataModel":{"playerName":null}})", "playerDataModel.playerName"},
      {"null for a record", R"({"settingsData":null})", "settingsData"},
      {"null in a list of records", R"({"busCustomizationData":[{},null]})", "busCustomizationData[1]"},
      {"null for a list", R"({"steeringData":null})", "steeringData"},
      {"whole number past 32 bits", R"({"playerDataModel":{"coins":2147483648.0}})", "coins"},
      {"nested past the limit", R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested"},
      {"fraction for an integer", R"({"playerDataModel":{"coins":1.5}})", "coins"},
      {"integer above 32 bits", R"({"playerDataModel":{"coins":2147483648}})", "coins"},
      {"integer below 32 bits", R"({"playerDataModel":{"coins":-2147483649}})", "coins"},
      {"huge integer", R"({"playerDataModel":{"coins":123456789012345678901234567890}})", "coins"},
      {"float overflow", R"({"settingsData":{"musicPercent":1e39}})", ""},
      {"text for a float", R"({"settingsData":{"musicPercent":"0"}})", "musicPercent"},
      {"number for a boolean", R"({"busCustomizationData":[{"isPurchased":1}]})", "busCustomizationData[0].isPurchased"},
      {"number for a text", R"({"playerDataModel":{"playerName":5}})", "playerName"},
      {"list for an object", R"({"playerDataModel":[]})", "playerDataModel"},
      {"object for a list", R"({"busCustomizationData":{}})", "busCustomizationData"},
      {"number in a list of records", R"({"steeringData":[{"price":1},7]})", "steeringData[1]"},
      {"deep mismatch", R"({"busCustomizationData":[{},{"wheelRims":[{"price":true}]}]})",
       "busCustomizationData[1].wheelRims[0].price"},
      {"unknown enum value", R"({"settingsData":{"controls":3}})", "controls"},
      {"negative enum value", R"({"settingsData":{"graphics":-1}})", "graphics"},
      {"invalid UTF-8", "{\"playerDataModel\":{\"playerName\":\"\xc3\x28\"}}", ""},
  };
  for (const auto& c : cases) {
    const SaveParse p = ParseSaveText(c.text);
    EXPECT_FALSE(p.model) << c.what;
    EXPECT_FALSE(p.error.empty()) << c.what;
    // Only a part of the message is compared, so its wording may change as long as the place or
    // the reason is still named.
    EXPECT_NE(p.error.find(c.errorMentions), std::string::npos) << c.what << ": " << p.error;
  }
}

// Salvage starts where strict reading gives up: each field is judged on its own, and one that
// can't be read takes its value from the fresh save passed in.
TEST(SaveSalvage, KeepsEveryReadableFieldAndNamesTheOnesTakenFromTheFreshSave) {
  TinyCatalog c;
  MainDataModel fresh = MakeFreshSave({&c.bus}, c.steering, kGuestPlayerName);
  // Moves the fallback away from 0, so a coin balance taken from the fresh save can be told from a
  // plain default.
  fresh.playerDataModel.coins = 500;
  // Six values can't be used: coins as text, a null name, a boolean price, a number as colour
  // code, controls 5, which no enum value has, and a number in place of the steering list. The
  // others are readable and must survive.
  const SaveSalvage s = SalvageSaveText(
      R"({"playerDataModel":{"coins":"123","steeringIndex":0,"lastSelcetedBus":2,"playerName":null},)"
      R"("busCustomizationData":[{"busName":"Kept","price":true,"busHealth":40,"busColors":[{"colorCode":7}]}],)"
      R"("settingsData":{"musicPercent":-20,"controls":5},"steeringData":7})",
      fresh);
  ASSERT_TRUE(s.model) << s.error;
  const MainDataModel& m = *s.model;
  EXPECT_EQ(m.playerDataModel.coins, 500);
  EXPECT_EQ(m.playerDataModel.lastSelcetedBus, 2);
  EXPECT_EQ(m.playerDataModel.playerName, kGuestPlayerName);
  ASSERT_EQ(m.busCustomizationData.size(), 1u);
  EXPECT_EQ(m.busCustomizationData[0].busName, "Kept");
  EXPECT_EQ(m.busCustomizationData[0].busHealth, 40);
  EXPECT_EQ(m.busCustomizationData[0].price, fresh.busCustomizationData[0].price);
  // Fallbacks inside lists go by position: bus 0, colour 0 takes the code of bus 0, colour 0 in
  // the fresh save.
  EXPECT_EQ(m.busCustomizationData[0].busColors[0].colorCode, "#FF7F00FF");
  EXPECT_EQ(m.busCustomizationData[0].acceleration, 1000.0f) << "missing keys take the fresh value too";
  EXPECT_EQ(m.settingsData.musicPercent, -20.0f);
  EXPECT_EQ(m.settingsData.controls, Controls::steeringWheels);
  EXPECT_EQ(m.steeringData.size(), fresh.steeringData.size());

  std::string replaced;
  // Each entry is a path, a colon and a reason. Only the path is kept, so the comparison checks
  // which fields were replaced and in what order, but not the wording. Missing keys such as
  // acceleration are filled in without being listed.
  for (const std::string& r : s.replaced) replaced += r.substr(0, r.find(':')) + " ";
  EXPECT_EQ(replaced,
            "playerDataModel.coins playerDataModel.playerName busCustomizationData[0].price "
            "busCustomizationData[0].busColors[0].colorCode settingsData.controls steeringData ");

  // Salvage needs valid JSON with an object at the top. With broken syntax or a list there are no
  // fields to pick from, and the caller must find another source.
  EXPECT_FALSE(SalvageSaveText("{\"playerDataModel\": oops", fresh).model);
  EXPECT_FALSE(SalvageSaveText("[]", fresh).model);
}

TEST(ColorCode, ScalesTruncatesAndClamps) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float r, g, b, a;
    const char* code;
  } cases[] = {
      {1, 0.5f, 0, 1, "#FF7F00FF"},  // 127.5 truncates to 127
      {1, 0, 0, 1, "#FF0000FF"},
      {0, 0, 0, 0, "#00000000"},
      {1, 1, 1, 1, "#FFFFFFFF"},
      {0.1f, 0.999f, 0.0039f, 0.0041f, "#19FE0001"},
      {2, -1, nan, inf, "#FF0000FF"},
      {-inf, 1.0001f, 0.25f, 0.75f, "#00FF3FBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorCode(c.r, c.g, c.b, c.a), c.code) << c.code;
}

}  // namespace
}  // namespace game
