#include "editor/commands/print_command.h"

#include <filesystem>
#include <memory>

#include "fileio/file_writer.h"
#include "editor/calc/calc_window.h"
#include "editor/tabs/binding.h"
#include "report/report_file.h"
#include "report/report_writer.h"

namespace tavo32::commands {

std::optional<std::string> BuildEditorReport(AircraftModel& model, const toolkit::Form& mainForm,
                                             const toolkit::Form* calc, messages::MessageBoxes& boxes,
                                             const toolkit::Locale& locale, const std::string& fileTitle) {
  std::unique_ptr<toolkit::Form> filled;
  if (calc == nullptr || !calc->Shown()) {
    // A form with no handlers: filling it changes nothing else.
    filled = calc::BuildCalcForm();
    tabs::FillContext fill(*filled, model, boxes, locale, {});
    // After an open that failed, FileVersion may name no version while the model still holds the
    // aircraft shown: its values print as for the other versions, FS6-only items unfilled.
    const int version = IsKnownVersion(model.FileVersion) ? model.FileVersion : kVersionFs51;
    tabs::FillBindings(fill, calc::CalcBindings(), version);
    calc = filled.get();
  }
  const report::FormControls controls(mainForm, *calc);
  const report::ReportInputs inputs{
      model, controls, locale, fileTitle, report::ReportDate(locale), report::ReportTime(locale)};
  return report::BuildReport(inputs);
}

void PrintCommand::Run() {
  toolkit::FileDialogRequest request;
  request.save = true;
  request.fileName = kReportPreset;
  request.filter = kReportFilter;
  request.filterIndex = 1;
  request.defaultExt = kReportExtension;
  request.folder = files_->LastFolder();
  const auto chosen = dialogs_->FileDialog(request);
  if (!chosen) {
    NotSaved();
    return;
  }
  files_->RememberFolderOf(chosen->fileName);

  // A target that may not be replaced (a folder, a device, a read-only file) gets the write error
  // at once: the overwrite question could not change the outcome. The writer takes this check.
  const WriteTarget target = CheckWriteTarget(chosen->fileName);
  const bool existing = target.exists;
  if (!target.ok()) {
    boxes_->ShowErrorBox("The text file could not be written: " + target.outcome.Message() + "." +
                         (existing ? "  The earlier file of that name is unchanged." : ""));
    files_->CountFailedWrite();
    NotSaved();
    return;
  }
  if (existing && !boxes_->ConfirmOverwrite(chosen->fileName)) {
    NotSaved();
    return;
  }

  const auto text =
      BuildEditorReport(*model_, *mainForm_, calc_, *boxes_, *locale_, files_->State().CurrentFileTitle);
  if (!text) {
    boxes_->ShowErrorBox(kReportVersionError);
    files_->CountFailedWrite();
    NotSaved();
    return;
  }
  std::string error;
  if (!report::WriteReportFile(target, *text, error)) {
    boxes_->ShowErrorBox("The text file could not be written: " + error + "." +
                         (existing ? "  The earlier file of that name is unchanged." : ""));
    files_->CountFailedWrite();
    NotSaved();
    return;
  }
  boxes_->ShowStatusBox(".AIR parameters printed to text file " + chosen->fileTitle + " !!");
}

}  // namespace tavo32::commands
