#pragma once
// The parameter report: a header, the sections of the version's layout and an
// end line, as Windows-1252 text with CR LF line ends and tab-separated fields.
// The writer walks the layout tables; values come from the model and from the
// text boxes of the two windows, as they show at the moment of printing.
#include <optional>
#include <string>
#include <string_view>

#include "aircraft/model.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "report/report_layout.h"

namespace tavo32::report {

inline constexpr const char* kNotAvailable = "#na#";

// Where the report reads text boxes: frmKorvel's and frmCalc's, by control key.
class ReportControls {
 public:
  virtual ~ReportControls() = default;
  virtual std::string MainWindowText(std::string_view key) const = 0;
  virtual std::string CalcText(std::string_view key) const = 0;
};

// The boxes of the two forms as they are; a control a form lacks reads as empty text.
class FormControls final : public ReportControls {
 public:
  FormControls(const toolkit::Form& mainForm, const toolkit::Form& calc) : mainForm_(&mainForm), calc_(&calc) {}
  std::string MainWindowText(std::string_view key) const override;
  std::string CalcText(std::string_view key) const override;

 private:
  const toolkit::Form* mainForm_;
  const toolkit::Form* calc_;
};

struct ReportInputs {
  const AircraftModel& model;
  const ReportControls& controls;
  const toolkit::Locale& locale;
  std::string fileTitle;  // CurrentFileTitle
  std::string date;       // header date and time texts
  std::string time;
};

// The layout of a FileVersion: FS5 for the FS5 versions (also 0 after a failed open),
// FSFS for 59, FS6 for 60; nothing for any other code.
std::optional<ReportLayout> LayoutOf(int fileVersion);

// The header's date and time: TAVO32_REPORT_DATE / TAVO32_REPORT_TIME when set
// (used verbatim, so reports can be compared), otherwise now in the locale's
// long date and long time formats.
std::string ReportDate(const toolkit::Locale& locale);
std::string ReportTime(const toolkit::Locale& locale);

// The value texts of the computed lines.
std::string RetractGearText(std::int16_t retractGear, const toolkit::Locale& locale);
std::string RevThrustText(std::int16_t revThrust);  // half a percent rounds to even
std::string ColourText(std::int16_t colour);

class ReportWriter {
 public:
  explicit ReportWriter(const ReportInputs& inputs) : in_(inputs) {}

  void WriteReportHeader();
  void WriteReportHeading(std::string_view heading);
  // Tab, code, tab, label, tab, value, CR LF; the value is taken as it stands.
  void WriteReportLine(std::string_view code, std::string_view label, std::string_view value);

  void WriteFs5Report() { WriteReport(ReportLayout::kFs5); }
  void WriteFsfsReport() { WriteReport(ReportLayout::kFsfs); }
  void WriteFs6Report() { WriteReport(ReportLayout::kFs6); }
  void WriteReport(ReportLayout layout);

  const std::string& Text() const { return out_; }

 private:
  std::string ValueText(const ValueSource& source) const;
  void WriteSection(const ReportSection& section, ReportLayout layout);
  void WriteTables(SectionTables tables, ReportLayout layout);
  void WriteTableGroup(const TableGroup& group, TableWhen when);
  void WriteColours();
  void WriteAutopilotData();
  void WriteEndLine();

  const ReportInputs& in_;
  std::string out_;
};

// The whole report for the model's FileVersion; nothing for a version above 60.
std::optional<std::string> BuildReport(const ReportInputs& inputs);

}  // namespace tavo32::report
