#pragma once
// What the calculated-values window's boxes show when it loads from the model:
// the report reads frmCalc's boxes, and that window is unloaded whenever it is
// closed, so this is what they hold at any moment the Print button can be used.
#include <string>
#include <string_view>

#include "aircraft/model.h"
#include "editor/toolkit/locale.h"

namespace tavo32::report {

// The text of frmCalc's box `key` ("txt1100(16)", "txtWingLift") filled from
// the model: "#,##0", WingLift taken unsigned. The FS6-only boxes are not
// filled for other versions and read empty, as does an unknown key.
std::string CalcBoxText(std::string_view key, const AircraftModel& model, const toolkit::Locale& locale);

}  // namespace tavo32::report
