#include "editor/commands/print_command.h"

#include <filesystem>

#include "report/report_file.h"
#include "report/report_writer.h"

namespace tavo32::commands {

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

  std::error_code ec;
  // A folder cannot be replaced: it gets the write error, not the overwrite question.
  const bool folder = std::filesystem::is_directory(chosen->fileName, ec);
  const bool existing = !folder && std::filesystem::exists(chosen->fileName, ec);
  if (existing && !boxes_->ConfirmOverwrite(chosen->fileName)) {
    NotSaved();
    return;
  }

  const report::FormControls controls(*korvel_, calc_, *model_, *locale_);
  const report::ReportInputs inputs{*model_,
                                    controls,
                                    *locale_,
                                    files_->State().CurrentFileTitle,
                                    report::ReportDate(*locale_),
                                    report::ReportTime(*locale_)};
  const auto text = report::BuildReport(inputs);
  if (!text) {
    boxes_->ShowErrorBox(kReportVersionError);
    NotSaved();
    return;
  }
  std::string error;
  if (!report::WriteReportFile(chosen->fileName, *text, error)) {
    boxes_->ShowErrorBox("The text file could not be written: " + error + "." +
                         (existing ? "  The earlier file of that name is unchanged." : ""));
    NotSaved();
    return;
  }
  boxes_->ShowStatusBox(".AIR parameters printed to text file " + chosen->fileTitle + " !!");
}

}  // namespace tavo32::commands
