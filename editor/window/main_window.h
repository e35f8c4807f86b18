#pragma once
// frmKorvel, the main window: its controls and layout (BuildMainWindowForm) and its
// own behaviour (MainWindow): start screen, Show/Hide groups, link labels,
// the four buttons of every tab and Exit. Tab fillers and field rules register
// their handlers on the same Form with Form::On.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/form.h"

namespace tavo32::editor {

inline constexpr const char* kMainWindowCaption = "Tavo - The Flightwright";
inline constexpr const char* kEditingCaptionPrefix = "Tavo - Editing: ";
inline constexpr int kTabCount = 6;

// Every control of frmKorvel under its name, caption and kind, with its place in
// the layout grid. Named labels of the design keep their names; a field's own
// caption label is "lbl" + the field's name without its prefix ("txtWingSpan" ->
// "lblWingSpan", same index) and its unit label that name + "Unit"
// ("lblWingSpanUnit"). CaptionLabelKey / UnitLabelKey give the actual keys.
std::unique_ptr<toolkit::Form> BuildMainWindowForm();

// Keys ("name" or "name(index)") of a field's caption and unit labels; empty
// when the field has none.
std::string CaptionLabelKey(const toolkit::Form& form, std::string_view controlKey);
std::string UnitLabelKey(const toolkit::Form& form, std::string_view controlKey);

// Visibility / enabling of many controls by key, e.g. {"txtWingSweep", "txtTankCap(4)"}.
void SetVisible(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool visible);
void SetEnabled(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool enabled);
// A field with its caption and unit labels.
void SetFieldVisible(toolkit::Form& form, std::string_view controlKey, bool visible);

enum class Group { kLocations, kSurfaces, kEngineUnknowns, kScalars };

// What the window's buttons run; every member may be left empty (then the
// button does nothing, except that an empty `open` counts as a failed open).
struct MainWindowCommands {
  std::function<bool()> open;                    // Open command; true when a file is loaded
  std::function<void()> save;                    // Save command
  std::function<void(int tab)> help;             // help topic of tab 0..5
  std::function<void(toolkit::Control& frame)> frameHelp;  // double-click on a frame
  std::function<void()> secondary;               // cmdSecondary: frmCalc, modal
  std::function<void()> unloadCalc;              // first step of Exit
  std::function<int()> fileVersion;              // FileVersion of the model (0 before any open)
  std::function<void(bool)> setEditingEnabled;   // EditingEnabled of the model
  std::function<void(const std::string&)> presetOpen;  // the next Open takes this file without asking
  std::function<bool()> lastOpenCancelled;       // the last Open's dialog was cancelled
};

class MainWindow {
 public:
  // Registers the window's handlers on `form` (built by BuildMainWindowForm).
  MainWindow(toolkit::Form& form, MainWindowCommands commands);

  toolkit::Form& Form() { return *form_; }
  MainWindowCommands& Commands() { return commands_; }

  // The start state: SSTab1 hidden, the four groups hidden, EditingEnabled false.
  void Load();
  // cmdAgree: hide it, open; show SSTab1 on success, Exit otherwise.
  void Agree();
  // True once Agree's open failed (not cancelled) and ended the program.
  bool AgreeFailed() const { return agreeFailed_; }
  // Every cmdExitN: unload frmCalc, then frmKorvel (which ends the program).
  void Exit();

  void ShowGroup(Group group);
  void HideGroup(Group group);
  // A group is shown exactly when its Hide button is visible.
  bool IsGroupShown(Group group) const;
  // Click on lblTab4(index): 26, 28, 29, 35, 41 show their group; others do nothing.
  void LinkLabelClicked(int index);

  // Caption for the open file ("Tavo - Editing: " + upper-cased title).
  void SetEditingCaption(const std::string& fileTitle);

 private:
  int Version() const { return commands_.fileVersion ? commands_.fileVersion() : 0; }
  void RegisterHandlers();

  toolkit::Form* form_;
  MainWindowCommands commands_;
  bool agreeFailed_ = false;
};

}  // namespace tavo32::editor
