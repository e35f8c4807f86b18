#pragma once
// The three report layouts (FS5, FSFS, FS6) as data: the sections in the order
// written, the fixed lines of each section with a value source per layout, and
// the groups of table lines. ReportWriter walks these tables.
#include <cstdint>
#include <span>

#include "aircraft/model.h"

namespace tavo32::report {

enum class ReportLayout { kFs5, kFsfs, kFs6 };

using FieldReader = std::int64_t (*)(const AircraftModel&);
using TableReader = std::span<const std::int16_t> (*)(const AircraftModel&);

enum class ValueKind : std::uint8_t {
  kNoLine,          // the layout has no such line
  kNotAvailable,    // "#na#": the version has no such parameter
  kMainWindowBox,       // a text box of frmKorvel, as shown
  kCalcBox,         // a text box of frmCalc, as shown
  kField,           // a model field, the stored integer
  kRetractGear,     // RetractGear / 256
  kRevThrust,       // RevThrust / 16384 as a whole percentage
  kPerfSpecLines,   // txtPerfSpec(0) to (7), one per line
  kMainWindowBoxNot50,  // "#na#" for FS5.0 files, else a text box of frmKorvel
};

struct ValueSource {
  ValueKind kind = ValueKind::kNoLine;
  const char* box = nullptr;  // control key of the box kinds
  FieldReader field = nullptr;
};

struct FixedLine {
  const char* code;
  const char* label;
  ValueSource fs5, fsfs, fs6;
  const char* fs5Label = nullptr;  // the FS5 layout's label where it differs

  const ValueSource& Source(ReportLayout layout) const {
    return layout == ReportLayout::kFs5 ? fs5 : layout == ReportLayout::kFsfs ? fsfs : fs6;
  }
  const char* Label(ReportLayout layout) const {
    return layout == ReportLayout::kFs5 && fs5Label != nullptr ? fs5Label : label;
  }
};

// When a table group is written in the FS5 and in the FS6 layout (the FSFS
// layout writes no table lines).
enum class TableWhen : std::uint8_t {
  kNever,
  kAlways,
  kAllNotAvailable,  // every line, each with "#na#"
  kNotFs50,          // "#na#" lines for FS5.0 files, which do not carry the table
  kFlightModel9,
};

// Lines of a table: code = codePrefix + entry number (from 1), label =
// labelPrefix + entry index (from 0) + ": ". A 9 x 9 grid (gridFirstRow > 0)
// is written row by row with three-digit entry numbers running on over the
// rows, each row labelled labelPrefix + (gridFirstRow + row) + "-".
struct TableGroup {
  const char* codePrefix;
  const char* labelPrefix;
  TableReader table;
  TableWhen fs5, fs6;
  int gridFirstRow = 0;

  TableWhen When(ReportLayout layout) const {
    return layout == ReportLayout::kFs5 ? fs5 : layout == ReportLayout::kFs6 ? fs6 : TableWhen::kNever;
  }
};

// Which reports of a layout carry a section, by FlightModel.
enum class SectionWhen : std::uint8_t {
  kAlways,
  kFsfsOnly,        // the FSFS heading with no lines
  kPistonModels,    // flight models with the piston template (IsPistonModel)
  kTurbineModels,   // flight models with the turbine template (IsTurbineModel)
  kAutopilotModels, // FS6 only, flight models with the autopilot records (HasAutopilotRecords)
};

// Lines a section writes from arrays besides its fixed lines.
enum class SectionTables : std::uint8_t { kNone, kColours, kAirframe, kPiston, kTurbine, kAutopilot };

struct ReportSection {
  const char* heading;
  SectionWhen when;
  std::span<const FixedLine> lines;
  SectionTables tables;
  bool tablesFirst;  // the autopilot data comes before the section's fixed lines
};

bool SectionWritten(const ReportSection& section, ReportLayout layout, int flightModel);

// Every section in the order written (section 04 follows section 11).
std::span<const ReportSection> ReportSections();
std::span<const TableGroup> AirframeTableGroups();
std::span<const TableGroup> PistonTableGroups();
std::span<const TableGroup> TurbineTableGroups();

}  // namespace tavo32::report
