#pragma once
// The Print command (cmdPrint): asks for a text file, confirms an overwrite and
// writes the parameter report of the aircraft shown, from the model and the
// boxes of both windows as they are at that moment.
#include "editor/commands/file_commands.h"
#include "aircraft/model.h"
#include "editor/toolkit/dialogs.h"
#include "editor/toolkit/form.h"
#include "editor/toolkit/locale.h"
#include "report/message_boxes.h"

namespace tavo32::commands {

inline constexpr const char* kReportFilter = "Text File (*.txt)|*.txt|All files (*.*)|*.*";
inline constexpr const char* kReportPreset = "New";
inline constexpr const char* kReportExtension = ".txt";
inline constexpr const char* kReportNotSaved = "Text file not saved !";
inline constexpr const char* kReportVersionError =
    "Error 995. There was an internal error in Tavo !!  File could not be saved.";

class PrintCommand {
 public:
  PrintCommand(const AircraftModel& model, const toolkit::Form& korvel, FileCommands& files,
               report::MessageBoxes& boxes, toolkit::Dialogs& dialogs, const toolkit::Locale& locale)
      : model_(&model), korvel_(&korvel), files_(&files), boxes_(&boxes), dialogs_(&dialogs), locale_(&locale) {}

  // frmCalc while it exists; without it the report reads its boxes as the
  // window fills them from the model.
  void SetCalcForm(const toolkit::Form* calc) { calc_ = calc; }

  // PrintReport: ends with the status box naming the file, or with the
  // warning "Text file not saved !". The report replaces an existing file
  // only once it is completely written.
  void Run();

 private:
  void NotSaved() { boxes_->ShowWarningBox(kReportNotSaved); }

  const AircraftModel* model_;
  const toolkit::Form* korvel_;
  const toolkit::Form* calc_ = nullptr;
  FileCommands* files_;
  report::MessageBoxes* boxes_;
  toolkit::Dialogs* dialogs_;
  const toolkit::Locale* locale_;
};

}  // namespace tavo32::commands
