#include "editor/cli/report_command.h"

#include <cstdio>

#include "editor/commands/editor_app.h"
#include "aircraft/open_save.h"
#include "report/report_file.h"
#include "report/report_writer.h"

namespace tavo32::cli {
namespace {

void PutError(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    if (c == '\r') c = '\n';
  }
  std::fputs(line.c_str(), stderr);
  if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

bool WriteToStandardOutput(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

}  // namespace

int RunReportCommand(const std::string& file, const std::optional<std::string>& out) {
  // The plain open message, without the error box's support instruction.
  AircraftModel probe;
  if (const OpenResult opened = OpenAircraftFile(file, probe); !opened.ok()) {
    PutError(file + ": " + opened.message);
    return 1;
  }

  const toolkit::Locale locale = toolkit::Locale::FromEnvironment();
  commands::HeadlessEditor editor(locale, "");
  editor.Files().PresetNextOpen(file);
  const bool loaded = editor.Files().Open();
  // Notices the fillers raised (an invalid colour word, say) are worth seeing; they stop nothing.
  for (const auto& box : editor.Dialogs().Messages()) PutError(file + ": " + box.text);
  if (!loaded) return 1;

  const report::FormControls controls(editor.Korvel(), nullptr, editor.Model(), locale);
  const report::ReportInputs inputs{editor.Model(), controls, locale, editor.Files().State().CurrentFileTitle,
                                    report::ReportDate(locale), report::ReportTime(locale)};
  const auto text = report::BuildReport(inputs);
  if (!text) {
    PutError(file + ": no report layout for this file version");
    return 1;
  }
  if (!out || *out == "-") {
    if (WriteToStandardOutput(*text)) return 0;
    PutError("tavo32 report: standard output could not be written");
    return 1;
  }
  std::string error;
  if (!report::WriteReportFile(*out, *text, error)) {
    PutError("The text file could not be written: " + error);
    return 1;
  }
  return 0;
}

}  // namespace tavo32::cli
