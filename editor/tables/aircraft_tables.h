#pragma once
// The tables of the aircraft model, named by their record identifier ("0400", "04x1", "0503"):
// which ones the loaded version holds and their values in file units. The Tables window plots
// them, `tavo32 tables` writes them out, and `tavo32 diff` compares them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/model.h"

namespace tavo32::tables {

enum class TableKind : std::uint8_t { kTemplate, kEngine, kAutopilot };

struct AircraftTable {
  std::string_view id;     // record identifier, or the report's item code for FS5-only tables
  std::string_view field;  // model field name
  TableKind kind;
  int columns;             // entries per row; a grid or the autopilot table has several rows
  VersionSet versions;     // the versions whose files carry it
  int engineType;          // the engine type it belongs to; -1 for airframe and autopilot tables
  std::span<const std::int16_t> (*values)(const AircraftModel& model);

  int Rows(const AircraftModel& model) const { return static_cast<int>(values(model).size()) / columns; }
};

// Every table of the model, in report order.
std::span<const AircraftTable> AllTables();
// The table with this identifier; nullptr when there is none.
const AircraftTable* FindTable(std::string_view id);

// The template and engine tables the model holds for its version and engine type (FSFS files
// carry none); with `autopilot`, also the FS6 autopilot tables.
std::vector<const AircraftTable*> TablesHeld(const AircraftModel& model, bool autopilot = false);

// "Table 0503 (9 x 9)", "Table 0400 (17 entries)".
std::string TableTitle(const AircraftTable& table, const AircraftModel& model);
// What `tables` says of an aircraft that holds none: "holds no template or engine tables (FSFS 5
// files have none)".
std::string NoTablesText(const AircraftModel& model);

// The table as CSV with a header line: "index,value" rows, or "index,row,column,value" for a
// table of several rows (index counting over all of them).
std::string TableCsv(const AircraftTable& table, const AircraftModel& model);

}  // namespace tavo32::tables
