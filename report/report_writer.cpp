/*
 * Builds the printed parameter report by appending to one output string. BuildReport picks a
 * layout from the file version and hands it to WriteReport, which writes the header, the sections
 * that apply and the end line in that order. WriteSection merges a section's fixed lines with its
 * table lines; fixed values are resolved through ValueText, and every coded line ends up in
 * WriteReportLine. Since nothing is sorted or rewritten later, the order of calls is the order of
 * the text.
 */
#include "report/report_writer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "aircraft/flight_models.h"
#include "aircraft/windows1252.h"

namespace tavo32::report {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// Builds on TwoDigits, so 7 becomes "0" + "07" = "007", 45 becomes "045" and 100 stays "100". The
// padding expects non-negative numbers.
std::string ThreeDigits(int n) { return (n < 100 ? "0" : "") + TwoDigits(n); }

// The key is split into a control name and index before the lookup, so members of a control array
// can be addressed too.
std::string BoxText(const toolkit::Form& form, std::string_view key) {
  const auto [name, index] = toolkit::SplitControlKey(key);
  const toolkit::Control* control = form.Find(name, index);
  return control == nullptr ? std::string() : control->Text();
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  // localtime_r fills this caller-owned struct, so no static buffer is shared between calls.
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string FormControls::MainWindowText(std::string_view key) const { return BoxText(*mainForm_, key); }

std::string FormControls::CalcText(std::string_view key) const { return BoxText(*calc_, key); }

std::optional<ReportLayout> LayoutOf(int fileVersion) {
  if (HasSections(fileVersion) || fileVersion == kVersionUnsupported) return ReportLayout::kFs5;
  if (IsFsfsVersion(fileVersion)) return ReportLayout::kFsfs;
  if (HasFs6Records(fileVersion)) return ReportLayout::kFs6;
  return std::nullopt;
}

std::string ReportDate(const toolkit::Locale& locale) {
  // A variable that is set but empty still counts as set and gives an empty date.
  if (const char* fixed = std::getenv("TAVO32_REPORT_DATE")) return fixed;
  return locale.LongDate(LocalNow());
}

std::string ReportTime(const toolkit::Locale& locale) {
  if (const char* fixed = std::getenv("TAVO32_REPORT_TIME")) return fixed;
  return locale.LongTime(LocalNow());
}

std::string RetractGearText(std::int16_t retractGear, const toolkit::Locale& locale) {
  // A single-precision quotient shown with up to seven significant digits.
  const float quotient = static_cast<float>(retractGear) / 256.0f;
  char buffer[32];
  // Seven digits cut longer quotients: 385 / 256 = 1.50390625 prints as "1.503906", while 384
  // gives "1.5" with no trailing zeros. The loop below then swaps the point for the locale's
  // separator, which may be longer than one character.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(quotient));
  std::string text;
  for (const char* c = buffer; *c != '\0'; ++c) {
    if (*c == '.') {
      text += locale.DecimalSeparator();
    } else {
      text += *c;
    }
  }
  return text;
}

std::string RevThrustText(std::int16_t revThrust) {
  // revThrust * 100 / 16384 to a whole number, exactly, halves to the even neighbour.
  const std::int64_t scaled = static_cast<std::int64_t>(revThrust) * 100;
  constexpr std::int64_t kOne = 16384;
  std::int64_t whole = scaled / kOne;
  std::int64_t rest = scaled % kOne;
  // C++ division truncates toward zero, so a negative remainder is moved into 0 to 16383 and the
  // quotient lowered to match. The rounding below then works alike for both signs: -2048 gives -12
  // rest -8192, which becomes -13 rest 8192.
  if (rest < 0) {  // floor for negative values
    rest += kOne;
    --whole;
  }
  // Comparing twice the remainder with the divisor avoids fractions. 2048 is exactly 12.5 and
  // stays at 12, 6144 is 37.5 and goes up to 38, and -2048 goes from -13 up to -12.
  if (2 * rest > kOne || (2 * rest == kOne && whole % 2 != 0)) ++whole;
  return std::to_string(whole) + "%";
}

// Negative values wrap by 4096, so -1 prints as 4095; the sum is done in int and cannot overflow.
std::string ColourText(std::int16_t colour) { return std::to_string(colour < 0 ? colour + 4096 : colour); }

// The box kinds need a non-null box and kField a non-null field, as neither is checked before use.
std::string ReportWriter::ValueText(const ValueSource& source) const {
  const AircraftModel& m = in_.model;
  switch (source.kind) {
    case ValueKind::kNoLine:
    case ValueKind::kNotAvailable: return kNotAvailable;
    case ValueKind::kMainWindowBox: return ToWindows1252(in_.controls.MainWindowText(source.box));
    case ValueKind::kMainWindowBoxNot50:
      return HasFs50Blocks(m.FileVersion) ? std::string(kNotAvailable)
                                           : ToWindows1252(in_.controls.MainWindowText(source.box));
    case ValueKind::kCalcBox: return ToWindows1252(in_.controls.CalcText(source.box));
    case ValueKind::kField: return std::to_string(source.field(m));
    case ValueKind::kRetractGear: return RetractGearText(m.RetractGear, in_.locale);
    case ValueKind::kRevThrust: return RevThrustText(m.RevThrust);
    // The eight texts form one value with line breaks between them and none after the last,
    // because WriteReportLine adds that one. Only the first line therefore has the code and label
    // in front; an empty box still leaves its line.
    case ValueKind::kPerfSpecLines: {
      std::string lines;
      for (int i = 0; i < 8; ++i) {
        if (i > 0) lines += kLineEnd;
        lines += ToWindows1252(in_.controls.MainWindowText(toolkit::ControlKey("txtPerfSpec", i)));
      }
      return lines;
    }
  }
  return kNotAvailable;
}

void ReportWriter::WriteReportHeader() {
  out_ += "Printed by Tavo32 Version 1.1  on " + ToWindows1252(in_.date) + " at " + ToWindows1252(in_.time);
  out_ += kLineEnd;
  out_ += std::string(78, '=');
  out_ += kLineEnd;
  out_ += " ";
  out_ += kLineEnd;
  // Conversion comes before upper-casing because UpperWindows1252 works on Windows-1252 bytes, not
  // on UTF-8.
  out_ += "\t\tModel File: \t" + UpperWindows1252(ToWindows1252(in_.fileTitle));
  out_ += kLineEnd;
  out_ += "\t\tFS Version: \t" + ToWindows1252(in_.controls.MainWindowText("txtSimVer"));
  out_ += kLineEnd;
  out_ += " ";
  out_ += kLineEnd;
}

void ReportWriter::WriteReportHeading(std::string_view heading) {
  out_ += heading;
  out_ += kLineEnd;
}

void ReportWriter::WriteReportLine(std::string_view code, std::string_view label, std::string_view value) {
  std::string line;
  // The extra 5 are the three tabs and CR LF.
  line.reserve(code.size() + label.size() + value.size() + 5);
  line += '\t';
  line += code;
  line += '\t';
  line += label;
  line += '\t';
  line += value;
  line += kLineEnd;
  out_ += line;
}

void ReportWriter::WriteEndLine() {
  out_ += "End of " + UpperWindows1252(ToWindows1252(in_.fileTitle)) + " file.";
  out_ += kLineEnd;
}

// Output is appended to whatever the writer already holds, so use a fresh writer for each report.
void ReportWriter::WriteReport(ReportLayout layout) {
  WriteReportHeader();
  for (const ReportSection& section : ReportSections()) {
    if (SectionWritten(section, layout, in_.model.FlightModel)) WriteSection(section, layout);
  }
  WriteEndLine();
}

void ReportWriter::WriteSection(const ReportSection& section, ReportLayout layout) {
  WriteReportHeading(section.heading);
  if (section.tablesFirst) WriteTables(section.tables, layout);
  for (const FixedLine& line : section.lines) {
    const ValueSource& source = line.Source(layout);
    // A kNoLine source must be skipped here, since ValueText would turn it into a "#na#" line.
    if (source.kind != ValueKind::kNoLine) WriteReportLine(line.code, line.Label(layout), ValueText(source));
  }
  if (!section.tablesFirst) WriteTables(section.tables, layout);
}

// Colours and autopilot data ignore the layout, so whether they appear rests on SectionWritten
// alone. The other groups are filtered one by one through When, which gives kNever for FSFS.
void ReportWriter::WriteTables(SectionTables tables, ReportLayout layout) {
  std::span<const TableGroup> groups;
  switch (tables) {
    case SectionTables::kNone: return;
    case SectionTables::kColours: WriteColours(); return;
    case SectionTables::kAutopilot: WriteAutopilotData(); return;
    case SectionTables::kAirframe: groups = AirframeTableGroups(); break;
    case SectionTables::kPiston: groups = PistonTableGroups(); break;
    case SectionTables::kTurbine: groups = TurbineTableGroups(); break;
  }
  for (const TableGroup& group : groups) WriteTableGroup(group, group.When(layout));
}

void ReportWriter::WriteTableGroup(const TableGroup& group, TableWhen when) {
  const AircraftModel& m = in_.model;
  if (when == TableWhen::kNever) return;
  if (when == TableWhen::kFlightModel9 && !HasTable0472(m.FlightModel)) return;
  const bool available = when != TableWhen::kAllNotAvailable && !(when == TableWhen::kNotFs50 && HasFs50Blocks(m.FileVersion));
  // Read even when the values are not shown, because a flat table's size sets how many "#na#"
  // lines are written.
  const std::span<const std::int16_t> values = group.table(m);
  const auto valueText = [&](std::size_t i) { return available ? std::to_string(values[i]) : std::string(kNotAvailable); };

  if (group.gridFirstRow == 0) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int n = static_cast<int>(i);
      WriteReportLine(group.codePrefix + TwoDigits(n + 1), group.labelPrefix + TwoDigits(n) + ": ", valueText(i));
    }
    return;
  }
  // The grid loop always writes 81 lines and does not look at the table's size, so an available
  // table needs at least 81 values. With gridFirstRow 1, row 2 and column 3 give entry 21: code
  // suffix "022", label ending "03-03: ".
  constexpr int kSide = 9;
  for (int row = 0; row < kSide; ++row) {
    const std::string rowLabel = group.labelPrefix + TwoDigits(group.gridFirstRow + row) + "-";
    for (int i = 0; i < kSide; ++i) {
      const int entry = kSide * row + i;
      WriteReportLine(group.codePrefix + ThreeDigits(entry + 1), rowLabel + TwoDigits(i) + ": ",
                      valueText(static_cast<std::size_t>(entry)));
    }
  }
}

void ReportWriter::WriteColours() {
  for (int i = 0; i < 16; ++i) {
    // Code and label both count from 1 here, unlike the table groups, whose labels count from 0.
    WriteReportLine("02" + TwoDigits(i + 1), "Colour " + TwoDigits(i + 1) + ": ",
                    ColourText(in_.model.Colours[static_cast<std::size_t>(i)]));
  }
}

void ReportWriter::WriteAutopilotData() {
  static constexpr const char* kColumnLabels[] = {"? val1 : ", "? val2 : ", "? flag1: ", "? flag2: "};
  static constexpr char kColumnLetters[] = {'a', 'b', 'c', 'd'};
  // Values lie row by row, four to a row, and each gets its own line with a column letter after
  // the row number. Row 2, column 1 of the first table is element 9, written under "1203b". The
  // row counts below require 336 and 16 values.
  const auto writeRows = [this](const char* prefix, std::span<const std::int16_t> values, int rows) {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < 4; ++column) {
        const auto element = static_cast<std::size_t>(4 * row + column);  // element 4r+c counted from 1
        WriteReportLine(prefix + TwoDigits(row + 1) + kColumnLetters[column], kColumnLabels[column],
                        std::to_string(values[element]));
      }
    }
  };
  writeRows("12", in_.model.AutoPilotTable, 84);
  writeRows("13", in_.model.AutoPilotLimits, 4);
}

std::optional<std::string> BuildReport(const ReportInputs& inputs) {
  const auto layout = LayoutOf(inputs.model.FileVersion);
  if (!layout) return std::nullopt;
  ReportWriter writer(inputs);
  writer.WriteReport(*layout);
  // Text returns a reference into the writer, so the result is copied out before the writer goes
  // away.
  return writer.Text();
}

}  // namespace tavo32::report
