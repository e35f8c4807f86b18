// The controls of frmCalc and their places: a top row of four frames with the title box
// and the buttons beside them, a bottom row of three frames, the warning along the bottom.
// Each box's label names its record-1100 item; a box's label is "lbl" + the box's name
// without its prefix ("txt1100(16)" -> "lbl1100(16)").
#include <string>
#include <vector>

#include "editor/calc/calc_window.h"

namespace tavo32::calc {
namespace {

using toolkit::ControlKind;
using toolkit::Form;
using toolkit::kNoIndex;
using toolkit::Placement;

// An empty `parent` is used for what stands on the window itself: the frames, the title box, the
// buttons and the warning. Rows and columns count from 0 inside the parent.
Placement At(const std::string& parent, int row, int col, int rowSpan = 1, int colSpan = 1) {
  Placement where;
  where.parent = parent;
  where.row = row;
  where.col = col;
  where.rowSpan = rowSpan;
  where.colSpan = colSpan;
  return where;
}

struct Box {
  std::string label;
  const char* name;
  int index;
};

// Items in label / box pairs, `columns` pairs to a row.
void AddBoxes(Form& form, const std::string& frame, const std::vector<Box>& boxes, int columns, int firstRow = 0) {
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    // Each pair takes two grid columns, label then box. With three pairs to a row, box 7 (counting
    // from 0) goes to row 7 / 3 = 2, with its label in column 7 % 3 * 2 = 2 and its text box in
    // column 3.
    const int row = firstRow + static_cast<int>(n) / columns;
    const int col = static_cast<int>(n) % columns * 2;
    const Box& box = boxes[n];
    // Names passed in start with a three-letter prefix; substr throws for a name shorter than
    // that.
    const std::string stem = std::string(box.name).substr(3);
    form.Add(ControlKind::kLabel, "lbl" + stem, box.index, box.label, At(frame, row, col), toolkit::kAlignRight);
    form.Add(ControlKind::kTextBox, box.name, box.index, "", At(frame, row, col + 1));
  }
}

// Item 16 becomes the label "1116:" beside txt1100(16): these boxes share one name and differ in
// their index.
std::vector<Box> Items(std::initializer_list<int> items) {
  std::vector<Box> boxes;
  for (int k : items) boxes.push_back({std::to_string(1100 + k) + ":", "txt1100", k});
  return boxes;
}

}  // namespace

// The boxes are created empty; CalcWindow fills them. Its binding table finds them by name and
// index, so a box renamed, renumbered or dropped here needs the same change in kCalc.
std::unique_ptr<Form> BuildCalcForm() {
  auto form = std::make_unique<Form>("frmCalc", kCalcCaption);
  Form& f = *form;
  const auto frame = [&f](int index, const char* caption, int row, int col, int colSpan = 1) {
    f.Add(ControlKind::kFrame, "framCalc", index, caption, At("", row, col, 1, colSpan));
  };
  frame(0, "Lift/Drag (1100)", 0, 0);
  frame(1, "Overall Stability (1100)", 0, 1);
  frame(2, "Roll Stability (1100)", 0, 2);
  frame(3, "Unknown Scalars (1100)", 0, 3);
  frame(4, "Unknown Constants (1100)", 2, 0);
  frame(5, "Pitch Stability Components (1100)", 2, 1);
  // Two columns wide, under Roll Stability and Unknown Scalars; column 4 of this row holds the
  // Help button.
  frame(6, "Yaw Stability Components (1100)", 2, 2, 2);

  AddBoxes(f, "framCalc(0)",
           {{"Wing Lift:", "txtWingLift", kNoIndex},
            {"Flaps Lift:", "txtFlapsLift", kNoIndex},
            {"HStab Lift:", "txtHStabLift", kNoIndex}},
           1);
  AddBoxes(f, "framCalc(1)", Items({1, 8, 9, 10}), 1);
  AddBoxes(f, "framCalc(2)", Items({16, 17, 18}), 1);

  // Unknown Scalars: columns Max and Min.
  f.Add(ControlKind::kLabel, "lblCalcCol", 0, "Max", At("framCalc(3)", 0, 1), toolkit::kEmphasis | toolkit::kCentred);
  f.Add(ControlKind::kLabel, "lblCalcCol", 1, "Min", At("framCalc(3)", 0, 2), toolkit::kEmphasis | toolkit::kCentred);
  // Placed by hand because one label serves a Max and a Min box, where AddBoxes would give each
  // box its own: 1173 is the Max, 1174 the Min.
  f.Add(ControlKind::kLabel, "lbl1100", 73, "1173/4:", At("framCalc(3)", 1, 0), toolkit::kAlignRight);
  f.Add(ControlKind::kTextBox, "txt1100", 73, "", At("framCalc(3)", 1, 1));
  f.Add(ControlKind::kTextBox, "txt1100", 74, "", At("framCalc(3)", 1, 2));
  f.Add(ControlKind::kLabel, "lbl1100", 75, "1175/6:", At("framCalc(3)", 2, 0), toolkit::kAlignRight);
  f.Add(ControlKind::kTextBox, "txt1100", 75, "", At("framCalc(3)", 2, 1));
  f.Add(ControlKind::kTextBox, "txt1100", 76, "", At("framCalc(3)", 2, 2));

  auto& title = f.Add(ControlKind::kTextBox, "txtFileTitle", kNoIndex, "", At("", 1, 3),
                      toolkit::kCentred | toolkit::kGreyBack);
  // The title box has no row in the binding table, so text typed here would reach no model field;
  // Fill sets it from the aircraft's name.
  title.SetLocked(true);

  AddBoxes(f, "framCalc(4)", Items({15, 28, 29, 34, 35, 36, 38, 39, 40, 41, 46, 47, 54, 55}), 2);
  AddBoxes(f, "framCalc(5)", Items({2, 3, 4, 5, 21, 22, 23, 24, 25, 26, 27}), 2);
  // The 11 items above, two pairs to a row, fill rows 0 to 5, so the note starts at row 6 and
  // spans the four columns of those pairs.
  f.Add(ControlKind::kLabel, "lblCalcNote", 5,
        "Note:  The above variables have some impact on Pitch stability and may also cause other effects.",
        At("framCalc(5)", 6, 0, 1, 4), toolkit::kWordWrap);
  AddBoxes(f, "framCalc(6)", Items({12, 13, 19, 20, 32, 33, 37, 42, 43, 44, 45, 48, 49, 50, 51, 52, 53}), 3);
  f.Add(ControlKind::kLabel, "lblCalcNote", 6,
        "Note:  The above variables have some impact on Yaw stability and may also cause other effects. ALL "
        "stability components should be changed with care.",
        At("framCalc(6)", 6, 0, 1, 6), toolkit::kWordWrap);

  // CalcWindow attaches its click handlers to these three button names.
  f.Add(ControlKind::kCommandButton, "cmdBack", kNoIndex, "&Back", At("", 0, 4), toolkit::kEmphasis);
  f.Add(ControlKind::kCommandButton, "cmdExitC", kNoIndex, "&EXIT", At("", 1, 4), toolkit::kEmphasis);
  f.Add(ControlKind::kCommandButton, "cmdHelpC", kNoIndex, "&Help", At("", 2, 4), toolkit::kEmphasis);

  f.Add(ControlKind::kLabel, "lblCalcWarning", kNoIndex,
        "WARNING!!!!  Change these values with care.  Most are calculated from other parameters.  Changes can cause "
        "erratic behaviour (particularly under AutoPilot). Some changes will cause simulator freezes.",
        At("", 3, 0, 1, 5), toolkit::kEmphasis | toolkit::kCentred | toolkit::kWordWrap | toolkit::kAlert);
  return form;
}

}  // namespace tavo32::calc
