/*
 * Describes every aircraft table as one static row and answers questions about those rows for a
 * loaded model. A row holds no table data: its `values` function reads the numbers out of the
 * model passed in, so the same rows serve any aircraft. Callers pick rows with AllTables,
 * FindTable or TablesHeld, then hand a row and its model to TableTitle or TableCsv. FindTable and
 * AllTables ignore the model, and TablesHeld alone checks the version and engine type.
 */
#include "editor/tables/aircraft_tables.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace tavo32::tables {
namespace {

// One function is instantiated per model member, so all rows can share a plain function pointer
// type. The returned span points into the model and is valid only while that model lives and the
// field keeps its storage.
template <auto Member>
std::span<const std::int16_t> Values(const AircraftModel& model) {
  // Must stay a reference: a copy would leave the returned span pointing at a dead local.
  const auto& field = model.*Member;
  // A one-value table is a bare int16_t in the model, which has no span conversion of its own. The
  // test has to be `if constexpr` so that the branch that does not fit the member's type is never
  // compiled.
  if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::int16_t>) {
    return std::span<const std::int16_t>(&field, 1);
  } else {
    return std::span<const std::int16_t>(field);
  }
}

constexpr VersionSet kFs5 = VersionsWith(&VersionTraits::hasSections);
constexpr VersionSet kFs6 = VersionsWith(&VersionTraits::hasFs6Records);
constexpr VersionSet kFs5AndFs6 = kFs5 | kFs6;
constexpr VersionSet kFs50 = VersionsWith(&VersionTraits::fs50Blocks);
// Intersected with kFs5 because the complement of kFs50 alone would also take in versions outside
// the FS5 set, FS6 for instance.
constexpr VersionSet kFs50aAndFs51 = kFs5 & kFs50.Others();

using K = TableKind;

// The id is used as a token: 0400 gives the text "0400", the field name "Table0400" and the member
// AircraftModel::Table0400. It is never read as a number, so the leading zero and ids such as 04x1
// survive.
#define TAVO32_TABLE(id, kind, columns, versions, engine) \
  AircraftTable { #id, "Table" #id, kind, columns, versions, engine, &Values<&AircraftModel::Table##id> }

// Row order is the order AllTables and TablesHeld hand out. `columns` must not be zero and must
// divide the field's size, since Rows is size / columns: 81 values over 9 columns make 9 rows. The
// autopilot rows are written out because their fields are not called Table plus the id.
const AircraftTable kTables[] = {
    TAVO32_TABLE(0400, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0401, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0402, K::kTemplate, 33, kFs5AndFs6, -1),
    TAVO32_TABLE(0410, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0411, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0412, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0413, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0414, K::kTemplate, 17, kFs5, -1),
    TAVO32_TABLE(0420, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0421, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0422, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0423, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0430, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0431, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0432, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0433, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0440, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0441, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0442, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0443, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0450, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0451, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0452, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0453, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0454, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0460, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0461, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(0462, K::kTemplate, 17, kFs5AndFs6, -1),
    TAVO32_TABLE(04x1, K::kTemplate, 33, kFs5, -1),
    TAVO32_TABLE(04x2, K::kTemplate, 17, kFs50aAndFs51, -1),
    TAVO32_TABLE(04x3, K::kTemplate, 25, kFs50aAndFs51, -1),
    TAVO32_TABLE(04x4, K::kTemplate, 9, kFs50aAndFs51, -1),
    TAVO32_TABLE(04End49, K::kTemplate, 1, kFs50, -1),
    TAVO32_TABLE(0463, K::kTemplate, 17, kFs6, -1),
    TAVO32_TABLE(0464, K::kTemplate, 17, kFs6, -1),
    TAVO32_TABLE(0470, K::kTemplate, 33, kFs6, -1),
    TAVO32_TABLE(0471, K::kTemplate, 17, kFs6, -1),
    TAVO32_TABLE(0472, K::kTemplate, 17, kFs6, -1),
    TAVO32_TABLE(05x1, K::kEngine, 17, kFs5, 0),
    TAVO32_TABLE(0501, K::kEngine, 17, kFs5AndFs6, 0),
    TAVO32_TABLE(0502, K::kEngine, 17, kFs5AndFs6, 0),
    TAVO32_TABLE(05x4, K::kEngine, 17, kFs5, 0),
    TAVO32_TABLE(05x5, K::kEngine, 17, kFs5, 0),
    TAVO32_TABLE(0503, K::kEngine, 9, kFs5AndFs6, 0),
    TAVO32_TABLE(0504, K::kEngine, 9, kFs5AndFs6, 0),
    TAVO32_TABLE(0601, K::kEngine, 17, kFs5AndFs6, 1),
    TAVO32_TABLE(0602, K::kEngine, 17, kFs5AndFs6, 1),
    TAVO32_TABLE(0603, K::kEngine, 17, kFs5AndFs6, 1),
    TAVO32_TABLE(0604, K::kEngine, 17, kFs5AndFs6, 1),
    TAVO32_TABLE(0605, K::kEngine, 17, kFs5AndFs6, 1),
    TAVO32_TABLE(0606, K::kEngine, 17, kFs5AndFs6, 1),
    {"1200", "AutoPilotTable", K::kAutopilot, 4, kFs6, -1, &Values<&AircraftModel::AutoPilotTable>},
    {"1201", "AutoPilotLimits", K::kAutopilot, 18, kFs6, -1, &Values<&AircraftModel::AutoPilotLimits>},
};
#undef TAVO32_TABLE

}  // namespace

std::span<const AircraftTable> AllTables() { return kTables; }

// The match is exact, case and leading zero included: "0400" is found, "400" is not. The pointer
// refers to the static table and stays valid for the whole run.
const AircraftTable* FindTable(std::string_view id) {
  const auto* found =
      std::find_if(std::begin(kTables), std::end(kTables), [id](const AircraftTable& t) { return t.id == id; });
  return found == std::end(kTables) ? nullptr : found;
}

// The pointers refer to static rows, so the list outlives the model, but it answers only for the
// version and engine type the model had at the call.
std::vector<const AircraftTable*> TablesHeld(const AircraftModel& model, bool autopilot) {
  std::vector<const AircraftTable*> held;
  for (const AircraftTable& table : kTables) {
    if (!table.versions.Contains(model.FileVersion)) continue;
    if (table.kind == TableKind::kAutopilot && !autopilot) continue;
    // A negative engineType marks a table that suits every engine. A model with EngineType 1 gets
    // the 06xx rows and none of the 05xx ones; a type other than 0 or 1 gets neither.
    if (table.engineType >= 0 && table.engineType != model.EngineType) continue;
    held.push_back(&table);
  }
  return held;
}

// Does not check the tables itself, so call it once TablesHeld has come back empty.
std::string NoTablesText(const AircraftModel& model) {
  std::string text = "holds no template or engine tables";
  if (IsFsfsVersion(model.FileVersion)) text += " (" + VersionName(model.FileVersion) + " files have none)";
  return text;
}

std::string TableTitle(const AircraftTable& table, const AircraftModel& model) {
  // Rows depends on the model's field size, which is why the title needs the model. With one row,
  // the column count is the number of entries, and 04End49 reads "1 entry".
  const int rows = table.Rows(model);
  const std::string size = rows > 1 ? std::to_string(rows) + " x " + std::to_string(table.columns)
                                    : std::to_string(table.columns) + (table.columns == 1 ? " entry" : " entries");
  return "Table " + std::string(table.id) + " (" + size + ")";
}

std::string TableCsv(const AircraftTable& table, const AircraftModel& model) {
  const auto values = table.values(model);
  // Decides both the header and the shape of each line, so the two cannot disagree.
  const bool grid = table.Rows(model) > 1;
  std::string csv = grid ? "index,row,column,value\n" : "index,value\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    csv += std::to_string(i) + ",";
    if (grid) {
      // Values lie row after row, and all three numbers count from zero. With 9 columns, index 10
      // is row 1, column 1.
      csv += std::to_string(i / static_cast<std::size_t>(table.columns)) + "," +
             std::to_string(i % static_cast<std::size_t>(table.columns)) + ",";
    }
    csv += std::to_string(values[i]) + "\n";
  }
  return csv;
}

}  // namespace tavo32::tables
