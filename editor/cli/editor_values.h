#pragma once
// An aircraft file as the editor shows it: opened in a headless editor as "I agree !!" opens
// it, every group the user can reach shown, and each parameter read off the two windows with
// its tab, frame, label and unit. `tavo32 diff` compares two of these; `tavo32 set` edits one.
#include <memory>
#include <string>
#include <vector>

#include "editor/commands/editor_app.h"
#include "editor/window/control_names.h"

namespace tavo32::cli {

// One parameter on a window. An option group is one parameter (its selected caption).
struct ShownValue {
  std::string window;  // "frmKorvel" or "frmCalc"
  std::string key;     // control key; for an option group the group's name
  editor::ControlName name;
  bool shown = false;  // visible for this file
  std::string value;   // text (without the blanks that pad it), "checked"/"unchecked"/"grey", list
                       // entry or selected option
};

// A headless editor with a file open in it.
class OpenedEditor {
 public:
  // Opens `path`; on failure ok() is false and error() says why (the box the open showed).
  OpenedEditor(const std::string& path, const toolkit::Locale& locale);

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  commands::HeadlessEditor& Editor() { return *editor_; }
  const AircraftModel& Model() { return editor_->Model(); }

  // Opens frmCalc as cmdSecondary does, when the file shows that button; false otherwise.
  bool OpenCalc();
  void CloseCalc();

  // Every parameter of both windows in form order (frmCalc's only when it can be opened).
  std::vector<ShownValue> Values();

 private:
  std::unique_ptr<commands::HeadlessEditor> editor_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace tavo32::cli
