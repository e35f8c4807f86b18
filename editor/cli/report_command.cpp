/*
 * Builds the parameter report of one aircraft file by driving an editor that has no window. A
 * throwaway open comes first, so a file that does not open ends with one plain line and nothing
 * else runs. The editor then opens the file again, and the report is built from its model, forms
 * and boxes. The text goes to a file or to standard output, and the outcome becomes exit status 0
 * or 1.
 */
#include "editor/cli/report_command.h"

#include <cstdio>
#include <vector>

#include "aircraft/open_save.h"
#include "editor/cli/console.h"
#include "editor/cli/headless.h"
#include "editor/commands/editor_app.h"
#include "report/report_file.h"
#include "report/report_writer.h"

namespace tavo32::cli {
namespace {

void PutError(const std::string& text) { PutLine(stderr, text); }

// stdout is buffered, so a full disk may show only at the flush; it runs even after a short write,
// and both must succeed.
bool WriteToStandardOutput(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

}  // namespace

std::optional<std::string> ReportOfFile(const std::string& file) {
  // The plain open message, without the error box's support instruction.
  AircraftModel probe;
  if (const OpenResult opened = OpenAircraftFile(file, probe); !opened.ok()) {
    PutError(file + ": " + OpenFailureText(opened));
    return std::nullopt;
  }

  const toolkit::Locale locale = toolkit::Locale::FromEnvironment();
  commands::HeadlessEditor editor(locale, "");
  // Open takes no argument, so the name has to be handed over before it.
  editor.Files().PresetNextOpen(file);
  const bool loaded = editor.Files().Open();
  // Notices the fillers raised (an invalid colour word, say) are worth seeing; they stop nothing.
  for (const auto& box : editor.Dialogs().Messages()) PutError(file + ": " + box.text);
  if (!loaded) return std::nullopt;

  auto text = commands::BuildEditorReport(editor.Model(), editor.MainForm(), &editor.App().CalcForm(), editor.Boxes(),
                                          locale, editor.Files().State().CurrentFileTitle);
  if (!text) PutError(file + ": no report layout for this file version");
  return text;
}

// The whole text is built before any output is touched, so a FILE that does not open leaves an
// existing OUT as it was.
int RunReportCommand(const std::string& file, const std::optional<std::string>& out) {
  const auto text = ReportOfFile(file);
  if (!text) return 1;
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

int ReportCommand(const command_line::ReportArgs& args) { return RunReportCommand(args.file, args.out); }

}  // namespace tavo32::cli
