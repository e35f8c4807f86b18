/*
 * Works out how a user would name a control from what is shown around it: its tab, enclosing
 * frames, label and unit. NameOfControl climbs the parent keys for tab and frames, then tries the
 * label and unit keys assigned to the control, and falls back to searching neighbours in the same
 * grid. Captions pass through ShownCaption first, so they read as they appear on screen.
 */
#include "editor/window/control_names.h"

#include "editor/window/main_window.h"

namespace tavo32::editor {
namespace {

using toolkit::Control;
using toolkit::ControlKind;

const Control* Container(const toolkit::Form& form, const Control& control) {
  const std::string& parent = control.Where().parent;
  return parent.empty() ? nullptr : form.FindKey(parent);
}

// An empty key means that no label is assigned; the null result sends the caller to the grid
// search.
const Control* LabelAt(const toolkit::Form& form, const std::string& key) {
  if (key.empty()) return nullptr;
  const auto [name, index] = toolkit::SplitControlKey(key);
  return form.Find(name, index);
}

// The page matters too: pages of one tab control share a parent key and may use the same rows and
// columns.
bool SameContainer(const Control& a, const Control& b) {
  return a.Where().parent == b.Where().parent && a.Where().page == b.Where().page;
}

// In a grid of boxes (the matrix frames): the row's label to the left and the column's head.
std::string GridLabel(const toolkit::Form& form, const Control& control) {
  const Control* row = nullptr;
  const Control* head = nullptr;
  for (const auto& other : form.Controls()) {
    if (other->Kind() != ControlKind::kLabel || !SameContainer(*other, control)) continue;
    const auto& at = other->Where();
    const bool isHead = other->Name().ends_with("Col");
    const bool isUnit = other->Name().ends_with("Unit");
    if (isHead && at.col == control.Where().col && at.row < control.Where().row) head = other.get();
    // The nearest label on the left wins: for a box in column 3 with labels in columns 0 and 2,
    // the one in column 2 is taken.
    if (!isHead && !isUnit && at.row == control.Where().row && at.col < control.Where().col &&
        (row == nullptr || at.col > row->Where().col)) {
      row = other.get();
    }
  }
  std::string label = row != nullptr ? ShownCaption(row->Caption()) : std::string();
  // Gives "Row (Head)", or just "(Head)" when the row has no label.
  if (head != nullptr) label += (label.empty() ? "" : " ") + std::string("(") + ShownCaption(head->Caption()) + ")";
  return label;
}

std::string GridUnit(const toolkit::Form& form, const Control& control) {
  for (const auto& other : form.Controls()) {
    if (other->Kind() != ControlKind::kLabel || !SameContainer(*other, control)) continue;
    // A grid's row units are an array (lblFrame8Unit(0)); a field's own unit has a key of its own.
    if (other->Name().ends_with("Unit") && other->Index() != toolkit::kNoIndex &&
        other->Where().row == control.Where().row &&
        other->Where().col > control.Where().col) {
      return ShownCaption(other->Caption());
    }
  }
  return {};
}

}  // namespace

// "&Fuel && Oil " gives "Fuel & Oil"; a caption of blanks alone gives an empty string.
std::string ShownCaption(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  const auto first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first);
}

// One hidden container hides what it holds. The selected tab is not considered, so a control on a
// page at the back still counts as visible.
bool EffectivelyVisible(const toolkit::Form& form, const Control& control) {
  for (const Control* c = &control; c != nullptr; c = Container(form, *c)) {
    if (!c->Visible()) return false;
  }
  return true;
}

ControlName NameOfControl(const toolkit::Form& form, const Control& control) {
  ControlName name;
  for (const Control* c = Container(form, control); c != nullptr; c = Container(form, *c)) {
    if (c->Kind() == ControlKind::kTabControl) break;
    if (c->Kind() == ControlKind::kFrame && !ShownCaption(c->Caption()).empty()) {
      // The climb runs from the inside out, so each outer caption goes in front: "Outer / Inner".
      name.frame = ShownCaption(c->Caption()) + (name.frame.empty() ? "" : " / " + name.frame);
    }
  }
  // The tab: the page of the outermost container that sits on SSTab1.
  for (const Control* c = &control; c != nullptr; c = Container(form, *c)) {
    const Control* parent = Container(form, *c);
    if (parent != nullptr && parent->Kind() == ControlKind::kTabControl) {
      const auto page = static_cast<std::size_t>(c->Where().page);
      // A negative page turns into a huge unsigned number, so this one test rejects it as well.
      if (page < parent->List().size()) name.tab = ShownCaption(parent->List()[page]);
      name.page = c->Where().page;
      break;
    }
  }

  const std::string key = control.Key();
  switch (control.Kind()) {
    case ControlKind::kCheckBox:
    case ControlKind::kOptionButton:
      name.label = ShownCaption(control.Caption());
      break;
    default:
      if (const Control* label = LabelAt(form, CaptionLabelKey(form, key))) {
        name.label = ShownCaption(label->Caption());
      } else {
        name.label = GridLabel(form, control);
      }
      break;
  }
  // These two carry their own caption and take no unit.
  if (control.Kind() == ControlKind::kCheckBox || control.Kind() == ControlKind::kOptionButton) return name;
  if (const Control* unit = LabelAt(form, UnitLabelKey(form, key))) {
    name.unit = ShownCaption(unit->Caption());
  } else {
    name.unit = GridUnit(form, control);
  }
  return name;
}

}  // namespace tavo32::editor
