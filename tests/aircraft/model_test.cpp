/*
 * Checks the model's own arithmetic and state, without any file. The word helpers convert between
 * signed words, unsigned values and 32-bit longs. DeriveFlightModel turns panel code, engine count
 * and a few stability values into a flight model number. ClearForOpen and RecomputeFuelTotals look
 * after fields that depend on the file or on the tanks.
 */
#include "aircraft/model.h"

#include <gtest/gtest.h>

namespace tavo32 {
namespace {

TEST(WordHelpers, UnsignedAndSplitForms) {
  EXPECT_EQ(WordToUnsigned(-1), 65535);
  EXPECT_EQ(WordToUnsigned(-32768), 32768);
  EXPECT_EQ(WordToUnsigned(32767), 32767);
  EXPECT_EQ(UnsignedToWord(65535), -1);
  EXPECT_EQ(UnsignedToWord(32768), -32768);
  EXPECT_EQ(UnsignedToWord(-5), -5);
  // The low word counts as unsigned and the high word carries the sign.
  EXPECT_EQ(JoinLong(-1, 0), 65535);
  EXPECT_EQ(JoinLong(0, -1), -65536);
  EXPECT_EQ(SplitLong(-1), (WordPair{-1, -1}));
  EXPECT_EQ(SplitLong(65536), (WordPair{0, 1}));
  // -65537 = -2 x 65536 + 65535, and 65535 as a word is -1.
  EXPECT_EQ(SplitLong(-65537), (WordPair{-1, -2}));
  for (std::int32_t v : {0, 1, -1, 123456789, -123456789, INT32_MAX, INT32_MIN}) {
    const WordPair p = SplitLong(v);
    EXPECT_EQ(JoinLong(p.low, p.high), v);
  }
}

TEST(FlightModelRule, PanelCodeEnginesAndRefinements) {
  struct Case {
    std::int16_t panel, engines, yaw3, pitchComp, autopilot0;
    int expected;
  };
  // Rows that share a panel code differ in one refining value: panel 50 with two engines gives 2,
  // but 7 when the first autopilot entry is 200.
  const Case cases[] = {
      {53, 1, -109, 0, 0, 5},     // FS5 jet panel
      {49, 0, -109, 0, 0, 1},     // glider
      {48, 1, -109, 0, 0, 0},     // stays 0: third YawStabComp -109, PitchStabComp not -150
      {48, 1, -109, -150, 0, 8},  // big prop
      {48, 1, -30, 0, 0, 6},      // experimental glider
      {48, 1, 12, 0, 0, 4},       // any other element
      {52, 1, 0, 0, 0, 9},        // 4 becomes 9
      {50, 2, 0, 0, 0, 2},        // bizjet
      {50, 2, 0, 0, 200, 7},      // fighter
      {62, 2, -109, 0, 0, 0},     // FS6: t = 0
      {66, 2, 0, 0, 0, 2},        // t = 1
      {66, 2, 0, 0, 200, 7},
      {68, 2, 0, 0, 0, 5},        // t = 1.5
      {62, 3, 0, 0, 0, kFlightModelNone},
      {73, 0, 0, 0, 0, kFlightModelNone},
      {47, 0, 0, 0, 0, kFlightModelNone},
      {54, 0, 0, 0, 0, kFlightModelNone},
  };
  for (const Case& c : cases) {
    AircraftModel m;
    m.PanelCode = c.panel;
    m.NumEngines = c.engines;
    m.YawStabComp[2] = c.yaw3;
    m.PitchStabComp = c.pitchComp;
    m.AutoPilotTable[0] = c.autopilot0;
    EXPECT_EQ(m.DeriveFlightModel(), c.expected) << c.panel << "/" << c.engines;
    // The result is stored in the model as well as returned.
    EXPECT_EQ(m.FlightModel, c.expected);
  }
}

// Tells apart what ClearForOpen resets and what it leaves for the next file. Performance lines
// become 40 blanks, not empty strings.
TEST(AircraftModelState, StartUpClearForOpenAndFuelTotals) {
  AircraftModel m;
  EXPECT_EQ(m.FileVersion, 0);
  EXPECT_FALSE(m.EditingEnabled);
  EXPECT_TRUE(m.CraftName.empty());
  EXPECT_EQ(m.Mmo, 0);

  m.CraftNameF6 = "x";
  m.DescriptionF6 = "y";
  m.SimNameF6 = "z";
  m.CraftName = "kept";
  m.PerfSpecF6 = "kept too";
  m.PanelCode = 51;  // not carried by FSFS files, which the report still shows them for
  m.Winglets = 1;
  m.PropTypeF6 = 2;
  m.ClearForOpen();
  EXPECT_EQ(m.PanelCode, 0);
  EXPECT_EQ(m.Winglets, 0);
  EXPECT_EQ(m.PropTypeF6, 0);
  EXPECT_TRUE(m.CraftNameF6.empty());
  EXPECT_TRUE(m.DescriptionF6.empty());
  EXPECT_TRUE(m.SimNameF6.empty());
  EXPECT_EQ(m.CraftName, "kept");
  EXPECT_EQ(m.PerfSpecF6, "kept too");
  for (const auto& line : m.PerfSpecLines) EXPECT_EQ(line, std::string(40, ' '));

  // Tank words are unsigned: -1 counts as 65535, so the main tanks give 65535 + 1, and the
  // auxiliary ones 100 + 32768.
  m.TankCap = {-1, 1, 100, -32768};
  m.RecomputeFuelTotals();
  EXPECT_EQ(m.FuelMainTotal, 65536);
  EXPECT_EQ(m.FuelAuxTotal, 32868);
  EXPECT_EQ(m.FuelTotal, 98404);
}

TEST(FitFixedText, CutsOrPadsWithBlanks) {
  EXPECT_EQ(FitFixedText("abc", 5), "abc  ");
  EXPECT_EQ(FitFixedText("abcdef", 4), "abcd");
  EXPECT_EQ(FitFixedText("", 2), "  ");
}

}  // namespace
}  // namespace tavo32
