#pragma once
// The Print command (cmdPrint): asks for a text file, confirms an overwrite and
// writes the parameter report of the aircraft shown, from the model and the
// boxes of both windows as they are at that moment.
#include <optional>
#include <string>

#include "aircraft/model.h"
#include "editor/commands/file_commands.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "messages/message_boxes.h"

namespace tavo32::commands {

inline constexpr const char* kReportFilter = "Text File (*.txt)|*.txt|All files (*.*)|*.*";
inline constexpr const char* kReportPreset = "New";
inline constexpr const char* kReportExtension = ".txt";
inline constexpr const char* kReportNotSaved = "Text file not saved !";
inline constexpr const char* kReportVersionError =
    "Error 995. There was an internal error in Tavo !!  File could not be saved.";

// The report of the aircraft the editor shows, from the model, frmKorvel's boxes and frmCalc's.
// frmCalc is read while it is open; otherwise (it is unloaded whenever it is closed) its boxes
// are what it shows when it opens, filled from the model into a form of its own. Nothing for a
// FileVersion without a report layout.
std::optional<std::string> BuildEditorReport(AircraftModel& model, const toolkit::Form& mainForm,
                                             const toolkit::Form* calc, messages::MessageBoxes& boxes,
                                             const toolkit::Locale& locale, const std::string& fileTitle);

class PrintCommand {
 public:
  PrintCommand(AircraftModel& model, const toolkit::Form& mainForm, FileCommands& files,
               messages::MessageBoxes& boxes, toolkit::Dialogs& dialogs, const toolkit::Locale& locale)
      : model_(&model), mainForm_(&mainForm), files_(&files), boxes_(&boxes), dialogs_(&dialogs), locale_(&locale) {}

  // frmCalc, read while it is open.
  void SetCalcForm(const toolkit::Form* calc) { calc_ = calc; }

  // PrintReport: ends with the status box naming the file, or with the
  // warning "Text file not saved !". The report replaces an existing file
  // only once it is completely written.
  void Run();

 private:
  void NotSaved() { boxes_->ShowWarningBox(kReportNotSaved); }

  AircraftModel* model_;
  const toolkit::Form* mainForm_;
  const toolkit::Form* calc_ = nullptr;
  FileCommands* files_;
  messages::MessageBoxes* boxes_;
  toolkit::Dialogs* dialogs_;
  const toolkit::Locale* locale_;
};

}  // namespace tavo32::commands
