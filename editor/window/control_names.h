#pragma once
// What a user reads beside a control: the tab it is on, the captions of the frames around
// it, its label (for a box in a grid: the row's label and the column's head) and the unit
// shown after it. Read from the form as it stands, so captions a filler sets are included.
#include <string>

#include "toolkit/form.h"

namespace tavo32::editor {

struct ControlName {
  std::string tab;    // the SSTab1 page's caption without its access key; empty off the tabs
  std::string frame;  // the captions of the enclosing frames, outermost first, joined by " / "
  std::string label;  // "MGTOW:", "Left: (Main)", a check box's own caption; may be empty
  std::string unit;   // "lbs", "(in)"; empty when none is shown
  int page = -1;      // the SSTab1 page; -1 off the tabs
};

ControlName NameOfControl(const toolkit::Form& form, const toolkit::Control& control);

// A caption as shown: "&" access marks removed ("&&" shows one "&"), blanks around it dropped.
std::string ShownCaption(const std::string& caption);

// Whether the control and every container around it are visible (SSTab1 included).
bool EffectivelyVisible(const toolkit::Form& form, const toolkit::Control& control);

}  // namespace tavo32::editor
