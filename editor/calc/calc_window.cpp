#include "editor/calc/calc_window.h"

#include <algorithm>
#include <cctype>

#include "editor/tabs/tab_rules.h"

namespace tavo32::calc {
namespace {

using tabs::Binding;

constexpr double kLong = 2100000000;

// A 16-bit and a 32-bit item: box txt1100(k) shows item 1100 + k; `n` boxes from k show
// elements `first`.. of the field.
constexpr Binding Item16(int k, FieldSlot field, int n = 1, int first = 0) {
  return tabs::Box("txt1100", field).Elements(k, n, first).Pattern(tabs::kGrouped).AcceptWord();
}
constexpr Binding Item32(int k, FieldSlot field, int n = 1, int first = 0) {
  return tabs::Box("txt1100", field).Elements(k, n, first).Pattern(tabs::kGrouped).Accept(-kLong, kLong);
}

constexpr Binding kCalc[] = {
    // Lift/Drag: item 1114 is an unsigned word
    tabs::Box("txtWingLift", TAVO32_FIELD(WingLift)).UnsignedWord().Pattern(tabs::kGrouped).Accept(0, 65535),
    tabs::Box("txtFlapsLift", TAVO32_FIELD(FlapsLift)).Pattern(tabs::kGrouped).AcceptWord(),
    tabs::Box("txtHStabLift", TAVO32_FIELD(HStabLift)).Pattern(tabs::kGrouped).AcceptWord(),
    // Overall Stability
    Item16(1, TAVO32_FIELD(Stab1)),
    Item16(8, TAVO32_FIELD(Stab2), 3),
    // Roll Stability
    Item32(16, TAVO32_FIELD(RollStabMom1)),
    Item16(17, TAVO32_FIELD(Coef1117), 2),
    // Unknown Scalars: Max and Min of 1173/4 and 1175/6
    Item16(73, TAVO32_FIELD(Coef1173), 4),
    // Unknown Constants; 1128/9, 1138/9, 1146/7 and 1154/5 only in FS6 files
    Item16(15, TAVO32_FIELD(Coef1115)),
    Item16(28, TAVO32_FIELD(Coef1128), 2).In(tabs::kFs6Only),
    Item16(34, TAVO32_FIELD(YawStabComp), 3, 1),
    Item16(38, TAVO32_FIELD(Coef1138), 2).In(tabs::kFs6Only),
    Item16(40, TAVO32_FIELD(Coef1140), 2),
    Item16(46, TAVO32_FIELD(Coef1146), 2).In(tabs::kFs6Only),
    Item16(54, TAVO32_FIELD(Coef1154), 2).In(tabs::kFs6Only),
    // Pitch Stability Components
    Item32(2, TAVO32_FIELD(PitchStabMom1)),
    Item16(3, TAVO32_FIELD(PitchStabCompD)),
    Item32(4, TAVO32_FIELD(PitchStabMom2)),
    Item16(5, TAVO32_FIELD(PitchStabCompAP)),
    Item32(21, TAVO32_FIELD(PitchStabMom3)),
    Item16(22, TAVO32_FIELD(PitchStabComp)),
    Item32(23, TAVO32_FIELD(PitchStabMom4to8), 5),
    // Yaw Stability Components
    Item32(12, TAVO32_FIELD(YawStabMom1)),
    Item16(13, TAVO32_FIELD(Coef1113)),
    Item32(19, TAVO32_FIELD(YawStabMom2)),
    Item16(20, TAVO32_FIELD(Coef1120)),
    Item32(32, TAVO32_FIELD(YawStabMom3)),
    Item16(33, TAVO32_FIELD(YawStabComp)),
    Item32(37, TAVO32_FIELD(YawStabMom4)),
    Item32(42, TAVO32_FIELD(YawStabMom5)),
    Item16(43, TAVO32_FIELD(Coef1143), 3),
    Item16(48, TAVO32_FIELD(YawStabCompAP), 4),
    Item32(52, TAVO32_FIELD(YawStabMom6), 2),
};

const std::span<const Binding> kTables[] = {kCalc};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

std::span<const Binding> CalcBindings() { return kCalc; }

std::span<const std::span<const Binding>> CalcTables() { return kTables; }

CalcWindow::CalcWindow(tabs::EditContext& ctx, toolkit::Form& mainForm) : ctx_(&ctx), mainForm_(&mainForm) {
  toolkit::Form& form = ctx.form;
  form.Unload();  // not loaded until cmdSecondary opens it
  tabs::RegisterFieldRules(ctx, kTables);
  form.On("cmdBack", toolkit::Event::kClick, [this](int) { Back(); });
  form.On("cmdExitC", toolkit::Event::kClick, [this](int) {
    mainForm_->Unload();
    ctx_->form.Unload();
  });
  form.On("cmdHelpC", toolkit::Event::kClick, [this](int) { tabs::ShowHelpFor(*ctx_, "cmdHelpC"); });
}

void CalcWindow::Fill(const std::string& fileTitle) {
  const AircraftModel& m = ctx_->model;
  const int version = m.FileVersion;
  toolkit::Form& form = ctx_->form;
  form("txtFileTitle").SetText(tabs::ShownText(CraftNameOf(m, version)));
  form.SetCaption(kCalcCaptionPrefix + Upper(fileTitle));
  tabs::FillContext fill(form, ctx_->model, ctx_->boxes, ctx_->locale, {});
  tabs::FillBindings(fill, kCalc, version);
  // Boxes of items a version does not carry are hidden (their labels stay).
  for (const Binding& row : kCalc) {
    for (int i = 0; i < row.count; ++i) form.At(row.Key(i)).SetVisible(tabs::InVersions(row.versions, version));
  }
}

void CalcWindow::Show(const std::string& fileTitle) {
  // Filling raises the boxes' change events; they must not write back into the model.
  AircraftModel& m = ctx_->model;
  const bool editing = m.EditingEnabled;
  m.EditingEnabled = false;
  Fill(fileTitle);
  m.EditingEnabled = editing;
  ctx_->form.ShowModal();
}

void CalcWindow::Back() { ctx_->form.Unload(); }

}  // namespace tavo32::calc
