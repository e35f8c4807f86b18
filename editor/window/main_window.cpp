/*
 * Drives the main window on a form that is already built. The constructor registers click and
 * double-click handlers, which either run a callback from MainWindowCommands or call a MainWindow
 * method. Load sets the start state; Agree then opens a file and either shows the tabs or ends
 * through Exit. One table ties a group to its frames and buttons, so ShowGroup, HideGroup,
 * IsGroupShown and the link labels work from the same data. No flag records that a group is shown:
 * the Hide button's visibility is that state.
 */
#include "editor/window/main_window.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "aircraft/versions.h"

namespace tavo32::editor {

using toolkit::Control;
using toolkit::ControlKind;
using toolkit::Event;

namespace {

// When a frame of a group is made visible by Show.
enum class ShownWhen { kAlways, kNotFsfs, kFsfs, kFs6 };

struct GroupFrame {
  const char* key;
  ShownWhen when;
};

struct GroupDef {
  Group group;
  const char* showButton;
  const char* hideButton;
  std::vector<GroupFrame> frames;
};

// Built on the first call and shared afterwards, so the references that Def hands out stay valid
// until the program ends.
const std::array<GroupDef, 4>& Groups() {
  static const std::array<GroupDef, 4> groups = {{
      {Group::kLocations,
       "cmdShowLocn",
       "cmdHideLocn",
       {{"framScrapeLoc", ShownWhen::kAlways},
        {"framFuelLoc(0)", ShownWhen::kNotFsfs},
        {"framFuelLoc(1)", ShownWhen::kFsfs},
        {"framGearLoc", ShownWhen::kAlways}}},
      {Group::kSurfaces,
       "cmdShowSurfaces",
       "cmdHideSurfaces",
       {{"framFixedSurf", ShownWhen::kAlways}, {"framPrimSurf", ShownWhen::kAlways}}},
      {Group::kEngineUnknowns,
       "cmdShowEng",
       "cmdHideEng",
       {{"framUnknownProp", ShownWhen::kAlways},
        {"framPropRPM", ShownWhen::kFs6},
        {"framUnknownJet", ShownWhen::kAlways}}},
      {Group::kScalars,
       "cmdShowScal",
       "cmdHideScal",
       {{"framTab4(0)", ShownWhen::kAlways}, {"framTab4(1)", ShownWhen::kAlways}, {"framTab4(2)", ShownWhen::kAlways}}},
  }};
  return groups;
}

// A group missing from the table falls back to the first entry, kLocations. A new Group value
// therefore needs its own row, or it would work the locations frames.
const GroupDef& Def(Group group) {
  for (const auto& def : Groups()) {
    if (def.group == group) return def;
  }
  return Groups().front();
}

bool ShownFor(ShownWhen when, int version) {
  switch (when) {
    case ShownWhen::kAlways:
      return true;
    case ShownWhen::kNotFsfs:
      return !IsFsfsVersion(version);
    case ShownWhen::kFsfs:
      return IsFsfsVersion(version);
    case ShownWhen::kFs6:
      return HasFs6Records(version);
  }
  return true;
}

// Link labels of lblTab4 and the group each one shows.
struct LinkLabel {
  int index;
  Group group;
};
constexpr std::array<LinkLabel, 5> kLinkLabels = {{
    {26, Group::kLocations},
    {28, Group::kEngineUnknowns},
    {29, Group::kSurfaces},
    {35, Group::kScalars},
    {41, Group::kEngineUnknowns},
}};

}  // namespace

void SetVisible(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool visible) {
  for (auto key : keys) form.At(key).SetVisible(visible);
}

void SetEnabled(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool enabled) {
  for (auto key : keys) form.At(key).SetEnabled(enabled);
}

// Fields can share a label: txtRollDamper and the three txtFS...Stab boxes resolve to lblTab2(45).
// The last call decides whether it shows, so hide the unused boxes before showing the used ones.
void SetFieldVisible(toolkit::Form& form, std::string_view controlKey, bool visible) {
  form.At(controlKey).SetVisible(visible);
  if (auto label = CaptionLabelKey(form, controlKey); !label.empty()) form.At(label).SetVisible(visible);
  if (auto unit = UnitLabelKey(form, controlKey); !unit.empty()) form.At(unit).SetVisible(visible);
}

MainWindow::MainWindow(toolkit::Form& form, MainWindowCommands commands)
    : form_(&form), commands_(std::move(commands)) {
  // The handlers capture `this`, so the object must stay at its address for as long as the form
  // can raise events.
  RegisterHandlers();
}

void MainWindow::RegisterHandlers() {
  auto& form = *form_;
  form.On("cmdAgree", Event::kClick, [this](int) { Agree(); });
  for (int tab = 0; tab < kTabCount; ++tab) {
    const auto n = std::to_string(tab);
    // The result is dropped: nothing here reacts to a failed open, whereas Agree exits on one.
    form.On("cmdOpen" + n, Event::kClick, [this](int) {
      if (commands_.open) commands_.open();
    });
    form.On("cmdSave" + n, Event::kClick, [this](int) {
      if (commands_.save) commands_.save();
    });
    form.On("cmdHelp" + n, Event::kClick, [this, tab](int) {
      if (commands_.help) commands_.help(tab);
    });
    form.On("cmdExit" + n, Event::kClick, [this](int) { Exit(); });
  }
  for (const auto& def : Groups()) {
    const Group group = def.group;
    form.On(def.showButton, Event::kClick, [this, group](int) { ShowGroup(group); });
    form.On(def.hideButton, Event::kClick, [this, group](int) { HideGroup(group); });
  }
  form.On("lblTab4", Event::kClick, [this](int index) { LinkLabelClicked(index); });
  form.On("cmdSecondary", Event::kClick, [this](int) {
    if (commands_.secondary) commands_.secondary();
  });
  form.On("lblColNote", Event::kClick, [this](int) {
    if (commands_.frameHelp) commands_.frameHelp((*form_)("Frame10"));
  });
  std::vector<std::string> frameNames;
  for (const auto& control : form.Controls()) {
    if (control->Kind() != ControlKind::kFrame) continue;
    // framTab4 is an array of eight frames under one name. It is registered once, and the index
    // passed to the handler picks the frame.
    if (std::find(frameNames.begin(), frameNames.end(), control->Name()) != frameNames.end()) continue;
    frameNames.push_back(control->Name());
  }
  for (const auto& name : frameNames) {
    form.On(name, Event::kDblClick, [this, name](int index) {
      if (commands_.frameHelp) commands_.frameHelp((*form_)(name, index));
    });
  }
}

void MainWindow::Load() {
  (*form_)("SSTab1").SetVisible(false);
  for (Group group : {Group::kEngineUnknowns, Group::kLocations, Group::kSurfaces, Group::kScalars}) HideGroup(group);
  if (commands_.setEditingEnabled) commands_.setEditingEnabled(false);
}

void MainWindow::Agree() {
  (*form_)("cmdAgree").SetVisible(false);
  const bool loaded = commands_.open ? commands_.open() : false;
  if (loaded) {
    (*form_)("SSTab1").SetVisible(true);
  } else {
    // Set before Exit, so the value is already there while the form unloads. With both callbacks
    // empty it becomes true.
    agreeFailed_ = !(commands_.lastOpenCancelled && commands_.lastOpenCancelled());
    Exit();
  }
}

void MainWindow::Exit() {
  if (commands_.unloadCalc) commands_.unloadCalc();
  form_->Unload();
}

void MainWindow::ShowGroup(Group group) {
  const auto& def = Def(group);
  const int version = Version();
  // Frames that do not fit the version are hidden, not skipped, so a repeated call after another
  // file was opened corrects the display. An FSFS version shows framFuelLoc(1) and hides
  // framFuelLoc(0), which has the same cell.
  for (const auto& frame : def.frames) form_->At(frame.key).SetVisible(ShownFor(frame.when, version));
  form_->At(def.showButton).SetVisible(false);
  form_->At(def.hideButton).SetVisible(true);
}

void MainWindow::HideGroup(Group group) {
  const auto& def = Def(group);
  // The version plays no part here: both variants of a frame are hidden, whichever was shown.
  for (const auto& frame : def.frames) form_->At(frame.key).SetVisible(false);
  form_->At(def.showButton).SetVisible(true);
  form_->At(def.hideButton).SetVisible(false);
}

bool MainWindow::IsGroupShown(Group group) const { return form_->At(Def(group).hideButton).Visible(); }

void MainWindow::LinkLabelClicked(int index) {
  // lblTab4 also has plain texts, (0) and (16), which match no entry.
  for (const auto& link : kLinkLabels) {
    if (link.index == index) {
      ShowGroup(link.group);
      return;
    }
  }
}

void MainWindow::SetEditingCaption(const std::string& fileTitle) {
  std::string upper = fileTitle;
  // std::toupper is undefined for negative values other than EOF, hence the unsigned char
  // parameter. It works byte by byte.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  form_->SetCaption(kEditingCaptionPrefix + upper);
}

}  // namespace tavo32::editor
