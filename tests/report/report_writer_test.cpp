// The report writer over the layout tables: header and end line, which
// sections each layout and flight model gets, the codes, labels and value
// kinds of the lines, and the layout tables themselves against the window.
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "editor/window/main_window.h"

namespace tavo32::report {
namespace {

// Each box reads as its own key, so a line shows which box fed it.
class KeyControls final : public ReportControls {
 public:
  std::map<std::string, std::string, std::less<>> mainForm;
  // A box with no entry in mainForm answers with its own key, so an expected value such as txtMMO
  // proves which box was read. CalcText adds a prefix to tell its window's boxes from these.
  std::string MainWindowText(std::string_view key) const override {
    const auto it = mainForm.find(key);
    return it != mainForm.end() ? it->second : std::string(key);
  }
  std::string CalcText(std::string_view key) const override { return "calc " + std::string(key); }
};

// Tests change model and controls after construction. Each call of Text, Lines, Value or Label
// builds the report anew, so a change shows in the next call.
struct Report {
  AircraftModel model;
  KeyControls controls;
  toolkit::Locale locale = toolkit::Locale::English();

  Report(int version, int flightModel) {
    model.FileVersion = version;
    model.FlightModel = flightModel;
  }
  std::string Text(std::string title = "test.air") const {
    const ReportInputs inputs{model, controls, locale, std::move(title), "DATE", "TIME"};
    // A version without a layout becomes a marker text. It has no CR LF, so Lines would fail its
    // closing check on it.
    return BuildReport(inputs).value_or("<no layout>");
  }
  // The lines of the report, without their CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string text = Text();
    std::size_t start = 0;
    // Cuts at each CR LF and skips both characters. Blank lines are kept, and a value that holds
    // line breaks is spread over several entries, of which only the first carries the code.
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
  }
  std::vector<std::string> Headings() const {
    std::vector<std::string> headings;
    for (const auto& line : Lines()) {
      if (line.starts_with("Section ")) headings.push_back(line);
    }
    return headings;
  }
  // The value of the line with this code; "<none>" when there is no such line.
  std::string Value(const std::string& code) const {
    const std::string prefix = "\t" + code + "\t";
    for (const auto& line : Lines()) {
      if (line.starts_with(prefix)) return line.substr(line.find('\t', prefix.size()) + 1);
    }
    return "<none>";
  }
  std::string Label(const std::string& code) const {
    const std::string prefix = "\t" + code + "\t";
    for (const auto& line : Lines()) {
      if (line.starts_with(prefix)) return line.substr(prefix.size(), line.find('\t', prefix.size()) - prefix.size());
    }
    return "<none>";
  }
};

TEST(ReportWriter, HeaderAndEndLine) {
  Report r(60, 0);
  r.controls.mainForm["txtSimVer"] = "FS6.0 (FS95)";
  const std::string text = r.Text("sparrow.air");
  EXPECT_TRUE(text.starts_with("Printed by Tavo32 Version 1.1  on DATE at TIME\r\n" + std::string(78, '=') +
                               "\r\n \r\n\t\tModel File: \tSPARROW.AIR\r\n\t\tFS Version: \tFS6.0 (FS95)\r\n \r\n"
                               "Section 00 - Identification\r\n\t0001\tAircraft Name: \ttxtCraftName\r\n"));
  EXPECT_TRUE(text.ends_with("\r\nEnd of SPARROW.AIR file.\r\n"));
}

TEST(ReportWriter, DateAndTimeFromTheEnvironmentOrTheLocale) {
  const auto german = toolkit::Locale::German();
  ::setenv("TAVO32_REPORT_DATE", "any text", 1);
  ::setenv("TAVO32_REPORT_TIME", "", 1);
  // The variables win over the clock and the locale, and one that is set but empty still counts,
  // so the time comes back empty.
  EXPECT_EQ(ReportDate(german), "any text");
  EXPECT_EQ(ReportTime(german), "");
  ::unsetenv("TAVO32_REPORT_DATE");
  ::unsetenv("TAVO32_REPORT_TIME");
  const std::string date = ReportDate(german);
  EXPECT_NE(date.find(", "), std::string::npos) << date;  // "Freitag, 25. Dezember 2026"
  EXPECT_EQ(ReportTime(german).size(), 8u);                 // "07:00:00"

  // A German March is "März": the header holds it in Windows-1252.
  AircraftModel model;
  KeyControls controls;
  // The UTF-8 pair C3 A4 must come out as the single byte E4, so the conversion covers the date
  // text as well as the boxes.
  const ReportInputs inputs{model, controls, german, "a.air", "Montag, 2. M\xC3\xA4rz 2026", "07:00:00"};
  EXPECT_TRUE(BuildReport(inputs)->starts_with("Printed by Tavo32 Version 1.1  on Montag, 2. M\xE4rz 2026 at 07:00:00\r\n"));
}

struct SectionCase {
  int version;
  int flightModel;
  std::vector<std::string> sections;  // numbers of the headings, in order
};

TEST(ReportWriter, SectionsByLayoutAndFlightModel) {
  // In these cases section 09 goes with version 59 only. Section 05 goes with flight models 0, 3,
  // 4, 8 and 9, section 06 with 2, 5 and 7. Section 12 needs version 60 and is left out there for
  // models 1 and 9. The order isn't numeric: 10 and 11 stand before 04.
  const SectionCase cases[] = {
      {51, 0, {"00", "01", "02", "03", "10", "11", "04", "05"}},
      {50, 2, {"00", "01", "02", "03", "10", "11", "04", "06"}},
      {49, 1, {"00", "01", "02", "03", "10", "11", "04"}},  // glider
      {0, 3, {"00", "01", "02", "03", "10", "11", "04", "05"}},  // after a failed open: FS5 layout
      {59, 3, {"00", "01", "02", "03", "09", "10", "11", "04", "05"}},
      {59, 6, {"00", "01", "02", "03", "09", "10", "11", "04"}},
      {60, 0, {"00", "01", "02", "03", "10", "11", "04", "05", "12"}},
      {60, 1, {"00", "01", "02", "03", "10", "11", "04"}},        // glider, no autopilot
      {60, 6, {"00", "01", "02", "03", "10", "11", "04", "12"}},  // glider with autopilot
      {60, 9, {"00", "01", "02", "03", "10", "11", "04", "05"}},
      {60, 8, {"00", "01", "02", "03", "10", "11", "04", "05", "12"}},  // the big piston
      {60, 4, {"00", "01", "02", "03", "10", "11", "04", "05", "12"}},
      {51, 8, {"00", "01", "02", "03", "10", "11", "04", "05"}},
      {60, 5, {"00", "01", "02", "03", "10", "11", "04", "06", "12"}},
      {60, 2, {"00", "01", "02", "03", "10", "11", "04", "06", "12"}},
      {60, 7, {"00", "01", "02", "03", "10", "11", "04", "06", "12"}},
      {60, 10, {"00", "01", "02", "03", "10", "11", "04", "12"}},  // flight model unknown
  };
  for (const auto& c : cases) {
    std::vector<std::string> numbers;
    // Headings returns its vector by value, so the loop keeps it alive although the temporary
    // Report is gone. "Section " takes 8 characters, so the two digits start at index 8.
    for (const auto& heading : Report(c.version, c.flightModel).Headings()) numbers.push_back(heading.substr(8, 2));
    EXPECT_EQ(numbers, c.sections) << "version " << c.version << " model " << c.flightModel;
  }
}

TEST(ReportWriter, FsfsHeading09IsFollowedByHeading10) {
  const auto lines = Report(59, 3).Lines();
  const auto at = std::find(lines.begin(), lines.end(), "Section 09 - FSFS Aerodynamics");
  // The test must stop here if the heading is missing, since the next check reads the entry after
  // it.
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "Section 10 - Primary Aerodynamics");
}

TEST(ReportWriter, VersionAbove60HasNoLayout) {
  EXPECT_EQ(Report(61, 0).Text(), "<no layout>");
  EXPECT_FALSE(LayoutOf(999));
}

struct ValueCase {
  int version;
  const char* code;
  const char* value;
};

TEST(ReportWriter, ValueSourcesPerLayout) {
  const ValueCase cases[] = {
      {49, "1060", "#na#"},         {49, "1061", "#na#"},        {50, "1060", "txt1000j(0)"},
      {51, "1061", "txt1000j(1)"},  {60, "1060", "txt1000j(0)"}, {59, "1060", "#na#"},
      {51, "0003", "#na#"},         {60, "0003", "txtF6PerfSpec"}, {59, "0004", "#na#"},
      {60, "0101", "txtComplexID(6)"}, {51, "0101", "#na#"},
      {51, "1101", "calc txt1100(1)"}, {60, "1114", "calc txtWingLift"}, {59, "1114", "#na#"},
      {60, "1169", "txt1100(69)"},  {51, "1128", "#na#"},        {60, "1128", "calc txt1100(28)"},
      {51, "1050", "txtMMO"},       {60, "1050", "#na#"},        {60, "1048", "txt1000g"},
      {59, "0400", "#na#"},         {60, "0400", "<none>"},      {59, "0400-01", "<none>"},
      {59, "05xx", "#na#"},         {51, "05xx", "<none>"},      {59, "0500-03", "#na#"},
      {51, "0500-27", "#na#"},      {51, "0314", "#na#"},
  };
  for (const auto& c : cases) {
    Report r(c.version, 0);
    EXPECT_EQ(r.Value(c.code), c.value) << "version " << c.version << " line " << c.code;
  }
}

TEST(ReportWriter, ModelFieldsAsStoredIntegers) {
  Report r(60, 0);
  r.model.EngineType = 1;
  r.model.CoG = {-3, 0, 32767};
  r.model.Opt0333 = {7, -2100000000};
  r.model.AutoPilotLimits[16] = -5;  // element 17, counted from 1
  r.model.AutoPilotLimits[17] = 9;
  r.model.Rec1202 = 70000;
  EXPECT_EQ(r.Value("0310"), "1");
  EXPECT_EQ(r.Value("1002"), "-3");
  EXPECT_EQ(r.Value("1004"), "32767");
  EXPECT_EQ(r.Value("0333b"), "-2100000000");
  EXPECT_EQ(r.Value("1305"), "-5");
  EXPECT_EQ(r.Value("1306"), "9");
  EXPECT_EQ(r.Value("1401"), "70000");
  EXPECT_EQ(r.Value("0300g"), "#na#");
  Report fsfs(59, 3);
  fsfs.model.AileronSens = -12;
  EXPECT_EQ(fsfs.Value("0300g"), "-12");
}

TEST(ReportWriter, ComputedValues) {
  struct Case {
    std::int16_t revThrust;
    const char* percent;
  };
  // The percentage is the value over 16384, times 100, with halves rounded to the even number:
  // 2048 gives 12.5 and prints 12%, while 6144 gives 37.5 and prints 38%.
  for (const Case c : {Case{16384, "100%"}, Case{0, "0%"}, Case{2048, "12%"}, Case{6144, "38%"}, Case{-16384, "-100%"},
                       Case{-2048, "-12%"}, Case{1, "0%"}, Case{32767, "200%"}}) {
    EXPECT_EQ(RevThrustText(c.revThrust), c.percent) << c.revThrust;
  }
  const auto english = toolkit::Locale::English();
  const auto german = toolkit::Locale::German();
  // The stored integer counts 256ths, shown with the decimal sign of the locale: 128 / 256 is 0.5.
  // 32767 / 256 is 127.99609375 and is rounded to 127.9961.
  EXPECT_EQ(RetractGearText(0, english), "0");
  EXPECT_EQ(RetractGearText(128, english), "0.5");
  EXPECT_EQ(RetractGearText(256, english), "1");
  EXPECT_EQ(RetractGearText(128, german), "0,5");
  EXPECT_EQ(RetractGearText(1, english), "0.00390625");
  EXPECT_EQ(RetractGearText(32767, english), "127.9961");  // seven significant digits
  EXPECT_EQ(RetractGearText(-256, english), "-1");
  // Only the low 12 bits count: -1 becomes 4095, and -4092 becomes -4092 + 4096 = 4.
  EXPECT_EQ(ColourText(-1), "4095");
  EXPECT_EQ(ColourText(5), "5");
  EXPECT_EQ(ColourText(-4092), "4");

  Report r(51, 0);
  r.model.RevThrust = 16384;
  r.model.RetractGear = 128;
  r.model.Colours[0] = -1;
  r.model.Colours[15] = 5;
  EXPECT_EQ(r.Value("0313"), "100%");
  EXPECT_EQ(r.Value("1030"), "0.5");
  EXPECT_EQ(r.Value("0201"), "4095");
  EXPECT_EQ(r.Label("0201"), "Colour 01: ");
  EXPECT_EQ(r.Value("0216"), "5");
  EXPECT_EQ(r.Label("0216"), "Colour 16: ");
}

TEST(ReportWriter, MultiLinePerformanceNotes) {
  Report fs6(60, 0);
  fs6.controls.mainForm["txtF6PerfSpec"] = "Line one\r\nLine two\r\nLine three";
  const std::string text = fs6.Text();
  EXPECT_NE(text.find("\t0003\tSpecification: \tLine one\r\nLine two\r\nLine three\r\n\t0004\tRegistration:  \t"),
            std::string::npos);

  Report fsfs(59, 3);
  // Version 59 takes the notes from eight indexed boxes and joins them with CR LF in index order.
  for (int i = 0; i < 8; ++i) fsfs.controls.mainForm[toolkit::ControlKey("txtPerfSpec", i)] = "L" + std::to_string(i);
  EXPECT_NE(fsfs.Text().find("\t0003\tSpecification: \tL0\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\n\t0004\t"),
            std::string::npos);
}

TEST(ReportWriter, TableLineCodesAndLabels) {
  Report fs6(60, 9);
  fs6.model.Table0400[0] = -7;
  // The code counts from 1 through the whole table, while the label splits it into rows of 9
  // counted from 0. Index 9 is code 010, label R07-00; index 80 is 8 * 9 + 8, so code 081 and
  // label R23-08.
  fs6.model.Table0503[9] = 42;  // row 1, element 0
  fs6.model.Table0504[80] = 81;
  fs6.model.Table0472[16] = 3;
  EXPECT_EQ(fs6.Label("0400-01"), "A01-00: ");
  EXPECT_EQ(fs6.Value("0400-01"), "-7");
  EXPECT_EQ(fs6.Label("0402-33"), "A03-32: ");
  EXPECT_EQ(fs6.Value("0414-05"), "#na#");
  EXPECT_EQ(fs6.Value("04x1-01"), "<none>");
  EXPECT_EQ(fs6.Label("0503-010"), "R07-00: ");
  EXPECT_EQ(fs6.Value("0503-010"), "42");
  EXPECT_EQ(fs6.Label("0504-081"), "R23-08: ");
  EXPECT_EQ(fs6.Value("0504-081"), "81");
  EXPECT_EQ(fs6.Label("0472-17"), "A37-16: ");
  EXPECT_EQ(fs6.Value("0472-17"), "3");
  EXPECT_EQ(fs6.Value("05x1-01"), "<none>");
  // Table 0472 is printed for flight model 9 but not for model 0.
  EXPECT_EQ(Report(60, 0).Value("0472-01"), "<none>");

  Report autopilot(60, 0);
  autopilot.model.AutoPilotTable[0] = 11;
  // Four entries share a number, lettered a to d: (84 - 1) * 4 + 3 = 335 is 1284d. Likewise index
  // 15 of the limits is 1304d.
  autopilot.model.AutoPilotTable[335] = 22;
  autopilot.model.AutoPilotLimits[15] = 33;
  EXPECT_EQ(autopilot.Label("1201a"), "? val1 : ");
  EXPECT_EQ(autopilot.Value("1201a"), "11");
  EXPECT_EQ(autopilot.Label("1284d"), "? flag2: ");
  EXPECT_EQ(autopilot.Value("1284d"), "22");
  EXPECT_EQ(autopilot.Value("1304d"), "33");
  EXPECT_EQ(autopilot.Label("1302c"), "? flag1: ");
  const auto lines = autopilot.Lines();
  const auto last = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("\t1304d\t"); });
  ASSERT_NE(last, lines.end());
  EXPECT_TRUE((last + 1)->starts_with("\t1305\t? max:   \t"));

  Report fs50(49, 0);
  // Set on purpose, to show that version 49 ignores the field; the same value does appear in
  // version 51 below.
  fs50.model.Table04x2[0] = 5;
  EXPECT_EQ(fs50.Value("04x2-01"), "#na#");  // FS5.0 files carry no such table
  EXPECT_EQ(fs50.Value("04x4-09"), "#na#");
  EXPECT_EQ(fs50.Value("04x1-33"), "0");
  Report fs51(51, 0);
  fs51.model.Table04x2[0] = 5;
  EXPECT_EQ(fs51.Value("04x2-01"), "5");
  EXPECT_EQ(fs51.Label("04x3-25"), "A31-24: ");
  EXPECT_EQ(fs51.Label("05x5-17"), "R05-16: ");
  EXPECT_EQ(Report(51, 2).Label("0606-17"), "J06-16: ");
}

TEST(ReportWriter, TextsBecomeWindows1252) {
  Report r(51, 0);
  r.controls.mainForm["txtCraftName"] = "Caf\xC3\xA9 \xE2\x82\xAC";  // typed in the window (UTF-8)
  // A lone E9 isn't valid UTF-8, so this text keeps its bytes, whereas the one above is converted:
  // C3 A9 to E9 and E2 82 AC to 80.
  r.controls.mainForm["txtDescription"] = "Caf\xE9";                 // read from the file (8-bit)
  EXPECT_EQ(r.Value("0001"), "Caf\xE9 \x80");
  EXPECT_EQ(r.Value("0002"), "Caf\xE9");
  const std::string text = r.Text("caf\xC3\xA9.air");
  EXPECT_NE(text.find("Model File: \tCAF\xC9.AIR\r\n"), std::string::npos);
}

// Each fixed line's label has its section's width, bar the few the layout gives otherwise.
TEST(ReportLayoutTables, LabelWidths) {
  // Sections 02 and 09 have no entry, so a fixed line added to either would make at throw until
  // its width is given here.
  const std::map<std::string, std::size_t> widths = {{"00", 15}, {"01", 15}, {"03", 16}, {"10", 16}, {"11", 18},
                                                     {"04", 18}, {"05", 17}, {"06", 17}, {"12", 9}};
  const std::set<std::string> otherWidths = {"05xx", "06xx"};
  for (const ReportSection& section : ReportSections()) {
    const std::string number = std::string(section.heading).substr(8, 2);
    for (const FixedLine& line : section.lines) {
      if (otherWidths.count(line.code)) continue;
      EXPECT_EQ(std::string(line.label).size(), widths.at(number)) << line.code << " '" << line.label << "'";
    }
  }
  // This label depends on the layout: 17 characters in version 51, against the section's usual 16
  // in version 60.
  EXPECT_EQ(Report(51, 0).Label("1007"), "Pitch MoI:       ");
  EXPECT_EQ(Report(60, 0).Label("1007"), "Pitch MoI:      ");
  EXPECT_EQ(Report(59, 0).Label("05xx"), "Recip Tables n/a.");
  EXPECT_EQ(Report(59, 2).Label("06xx"), "Turbine Tables n/a");
}

// Every frmKorvel box a layout reads is a text box of that window (frmCalc's: tests/editor).
TEST(ReportLayoutTables, BoxesExistOnTheirWindows) {
  const auto mainForm = editor::BuildMainWindowForm();
  for (const ReportSection& section : ReportSections()) {
    for (const FixedLine& line : section.lines) {
      for (const ValueSource* source : {&line.fs5, &line.fsfs, &line.fs6}) {
        if (source->kind == ValueKind::kMainWindowBox || source->kind == ValueKind::kMainWindowBoxNot50) {
          const toolkit::Control* box = mainForm->FindKey(source->box);
          // Guards the use of box on the next line; the first missing box therefore ends the test.
          ASSERT_NE(box, nullptr) << line.code << " " << source->box;
          EXPECT_EQ(box->Kind(), toolkit::ControlKind::kTextBox) << source->box;
        }
      }
    }
  }
  for (int i = 0; i < 8; ++i) EXPECT_NE(mainForm->Find("txtPerfSpec", i), nullptr);
}

}  // namespace
}  // namespace tavo32::report
