#pragma once
// frmCalc, the calculated-values window: the record-1100 coefficients the main window does
// not show, each box bound to its model field by the table of this window and edited by the
// same field rules as frmKorvel. Opened modally from cmdSecondary; every opening fills it
// afresh, Back unloads it, EXIT ends the program.

#include <memory>
#include <span>
#include <string>

#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "toolkit/form.h"

namespace tavo32::calc {

inline constexpr const char* kCalcCaption = "Tavo - Calculated Values";
inline constexpr const char* kCalcCaptionPrefix = "Tavo - Calculated Values for: ";

// The controls of frmCalc and their places.
std::unique_ptr<toolkit::Form> BuildCalcForm();

// The window's binding table, and the same as the list of tables the field rules take.
std::span<const tabs::Binding> CalcBindings();
std::span<const std::span<const tabs::Binding>> CalcTables();

class CalcWindow {
 public:
  // `ctx` works on frmCalc (ctx.form); `mainForm` is the main window, which EXIT unloads first.
  // Registers the window's rules and buttons on ctx.form.
  CalcWindow(tabs::EditContext& ctx, toolkit::Form& mainForm);

  toolkit::Form& Form() { return ctx_->form; }
  // Fills the window from the model and shows it modally (headless: returns at once with
  // the window open). `fileTitle` is the current file's title.
  void Show(const std::string& fileTitle);
  // cmdBack: the window is unloaded; the model keeps every edit.
  void Back();
  bool IsOpen() const { return ctx_->form.Shown(); }

 private:
  void Fill(const std::string& fileTitle);

  tabs::EditContext* ctx_;
  toolkit::Form* mainForm_;
};

}  // namespace tavo32::calc
