/*
 * Checks the aircraft tables against models: which tables a file version and engine type hold,
 * which model field an id reads, and how a table is written as CSV and titled. The first test sets
 * just the version and engine type, while the others start from the first sample. Values and row
 * counts come from the model passed in, so the expected numbers are taken from that same model or
 * written into it beforehand.
 */
#include "editor/tables/aircraft_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "aircraft/samples/sample_aircraft.h"

namespace tavo32::tables {
namespace {

// Copies the ids into a set for lookup by name. The autopilot tables are left out unless asked
// for.
std::set<std::string> IdsHeld(const AircraftModel& m, bool autopilot = false) {
  std::set<std::string> ids;
  for (const AircraftTable* t : TablesHeld(m, autopilot)) ids.insert(std::string(t->id));
  return ids;
}

AircraftModel Model(int version, int engineType) {
  AircraftModel m;
  m.FileVersion = version;
  m.EngineType = static_cast<std::uint8_t>(engineType);
  return m;
}

// Which tables each version holds: the version's template tables and those of its engine.
TEST(AircraftTables, EachVersionHoldsItsOwnTemplateAndEngineTables) {
  struct Case {
    int version, engineType;
    std::vector<std::string> in, out;
  };
  // The lists are spot checks: a table named in neither is not tested for that version.
  const Case cases[] = {
      {kVersionFs50, 0, {"0400", "0414", "04x1", "04End49", "05x1", "0503"}, {"04x2", "0463", "0601", "1200"}},
      {kVersionFs50a, 1, {"0400", "04x2", "04x3", "04x4", "0601", "0606"}, {"04End49", "0501", "0470"}},
      {kVersionFs51, 2, {"0400", "04x1"}, {"0501", "0601"}},
      {kVersionFs6, 0, {"0400", "0463", "0470", "0472", "0501", "0504"}, {"0414", "04x1", "05x1", "0601", "1200"}},
      {kVersionFs6, 1, {"0601", "0606"}, {"0501"}},
      {kVersionFsfs, 0, {}, {"0400", "0501"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.engineType));
    const auto held = IdsHeld(Model(c.version, c.engineType));
    for (const auto& id : c.in) EXPECT_TRUE(held.contains(id)) << id;
    for (const auto& id : c.out) EXPECT_FALSE(held.contains(id)) << id;
  }
  // The lists above cannot show that FSFS holds no table at all, so the count is checked too.
  EXPECT_EQ(IdsHeld(Model(kVersionFsfs, 0)).size(), 0u);
  EXPECT_TRUE(IdsHeld(Model(kVersionFs6, 0), true).contains("1200"));
  EXPECT_TRUE(IdsHeld(Model(kVersionFs6, 0), true).contains("1201"));
}

// Every id names the model field of the same name, and its values are that field's.
TEST(AircraftTables, ValuesAreTheModelFieldInFileUnits) {
  AircraftModel m = samples::SampleFiles()[0].build();
  m.Table0400[3] = -1234;
  m.Table0503[80] = 77;
  m.Table04End49 = 9;
  EXPECT_EQ(FindTable("0400")->values(m)[3], -1234);
  EXPECT_EQ(FindTable("0400")->field, "Table0400");
  // 81 values in 9 rows make 9 columns, so index 80, set above, is the last entry.
  EXPECT_EQ(FindTable("0503")->values(m).size(), 81u);
  EXPECT_EQ(FindTable("0503")->Rows(m), 9);
  EXPECT_EQ(FindTable("04End49")->values(m)[0], 9);
  EXPECT_EQ(FindTable("1200")->Rows(m), 84);
  EXPECT_EQ(FindTable("nope"), nullptr);
  std::set<std::string_view> ids;
  // The insertion fails for an id already seen, which reports a duplicate.
  for (const AircraftTable& t : AllTables()) EXPECT_TRUE(ids.insert(t.id).second) << t.id;
}

TEST(AircraftTables, CsvHasOneLinePerEntryAndRowsForGrids) {
  AircraftModel m = samples::SampleFiles()[0].build();
  const std::string flat = TableCsv(*FindTable("0400"), m);
  EXPECT_TRUE(flat.starts_with("index,value\n0," + std::to_string(m.Table0400[0]) + "\n")) << flat;
  // One header line and 17 entries.
  EXPECT_EQ(std::count(flat.begin(), flat.end(), '\n'), 18);
  const std::string grid = TableCsv(*FindTable("0503"), m);
  EXPECT_TRUE(grid.starts_with("index,row,column,value\n")) << grid;
  // Rows and columns count from 0: with 9 columns, index 10 is 1 x 9 + 1, so row 1, column 1.
  EXPECT_NE(grid.find("\n10,1,1," + std::to_string(m.Table0503[10]) + "\n"), std::string::npos);
  EXPECT_EQ(TableTitle(*FindTable("0503"), m), "Table 0503 (9 x 9)");
  EXPECT_EQ(TableTitle(*FindTable("0402"), m), "Table 0402 (33 entries)");
}

}  // namespace
}  // namespace tavo32::tables
