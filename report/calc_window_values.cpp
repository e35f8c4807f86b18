/*
 * Turns a control key and an aircraft model into the text of one box. A constant table pairs each
 * key with a small function that reads a single model value as a 64-bit integer; CalcBoxText finds
 * the entry, checks the version and formats the number for the locale. Nothing is kept between
 * calls. An empty result means either an unknown key or a value withheld for the version, and the
 * caller cannot tell which.
 */
#include "report/calc_window_values.h"

#include <cstdint>

namespace tavo32::report {
namespace {

using Reader = std::int64_t (*)(const AircraftModel&);

struct CalcBox {
  const char* key;
  Reader value;
  bool fs6Only = false;
};

// The expression must name the model m, the lambda's parameter. The lambda captures nothing, which
// is what lets it convert to the plain function pointer Reader.
#define BOX(key, expr) {key, [](const AircraftModel& m) -> std::int64_t { return expr; }}
#define FS6_BOX(key, expr) {key, [](const AircraftModel& m) -> std::int64_t { return expr; }, true}

// Keys are unique, so row order does not affect the result. Where an array fills a run of boxes,
// the index counts from the first: Coef1173[0] belongs to box 73, so box 75 reads Coef1173[2].
const CalcBox kCalcBoxes[] = {
    BOX("txtWingLift", WordToUnsigned(m.WingLift)),
    BOX("txtFlapsLift", m.FlapsLift),
    BOX("txtHStabLift", m.HStabLift),
    BOX("txt1100(1)", m.Stab1),
    BOX("txt1100(8)", m.Stab2[0]),
    BOX("txt1100(9)", m.Stab2[1]),
    BOX("txt1100(10)", m.Stab2[2]),
    BOX("txt1100(16)", m.RollStabMom1),
    BOX("txt1100(17)", m.Coef1117[0]),
    BOX("txt1100(18)", m.Coef1117[1]),
    BOX("txt1100(73)", m.Coef1173[0]),
    BOX("txt1100(74)", m.Coef1173[1]),
    BOX("txt1100(75)", m.Coef1173[2]),
    BOX("txt1100(76)", m.Coef1173[3]),
    BOX("txt1100(15)", m.Coef1115),
    FS6_BOX("txt1100(28)", m.Coef1128[0]),
    FS6_BOX("txt1100(29)", m.Coef1128[1]),
    BOX("txt1100(34)", m.YawStabComp[1]),
    BOX("txt1100(35)", m.YawStabComp[2]),
    BOX("txt1100(36)", m.YawStabComp[3]),
    FS6_BOX("txt1100(38)", m.Coef1138[0]),
    FS6_BOX("txt1100(39)", m.Coef1138[1]),
    BOX("txt1100(40)", m.Coef1140[0]),
    BOX("txt1100(41)", m.Coef1140[1]),
    FS6_BOX("txt1100(46)", m.Coef1146[0]),
    FS6_BOX("txt1100(47)", m.Coef1146[1]),
    FS6_BOX("txt1100(54)", m.Coef1154[0]),
    FS6_BOX("txt1100(55)", m.Coef1154[1]),
    BOX("txt1100(2)", m.PitchStabMom1),
    BOX("txt1100(3)", m.PitchStabCompD),
    BOX("txt1100(4)", m.PitchStabMom2),
    BOX("txt1100(5)", m.PitchStabCompAP),
    BOX("txt1100(21)", m.PitchStabMom3),
    BOX("txt1100(22)", m.PitchStabComp),
    BOX("txt1100(23)", m.PitchStabMom4to8[0]),
    BOX("txt1100(24)", m.PitchStabMom4to8[1]),
    BOX("txt1100(25)", m.PitchStabMom4to8[2]),
    BOX("txt1100(26)", m.PitchStabMom4to8[3]),
    BOX("txt1100(27)", m.PitchStabMom4to8[4]),
    BOX("txt1100(12)", m.YawStabMom1),
    BOX("txt1100(13)", m.Coef1113),
    BOX("txt1100(19)", m.YawStabMom2),
    BOX("txt1100(20)", m.Coef1120),
    BOX("txt1100(32)", m.YawStabMom3),
    BOX("txt1100(33)", m.YawStabComp[0]),
    BOX("txt1100(37)", m.YawStabMom4),
    BOX("txt1100(42)", m.YawStabMom5),
    BOX("txt1100(43)", m.Coef1143[0]),
    BOX("txt1100(44)", m.Coef1143[1]),
    BOX("txt1100(45)", m.Coef1143[2]),
    BOX("txt1100(48)", m.YawStabCompAP[0]),
    BOX("txt1100(49)", m.YawStabCompAP[1]),
    BOX("txt1100(50)", m.YawStabCompAP[2]),
    BOX("txt1100(51)", m.YawStabCompAP[3]),
    BOX("txt1100(52)", m.YawStabMom6[0]),
    BOX("txt1100(53)", m.YawStabMom6[1]),
};

#undef BOX
#undef FS6_BOX

}  // namespace

// The key must match a table entry exactly, including the index in parentheses.
std::string CalcBoxText(std::string_view key, const AircraftModel& model, const toolkit::Locale& locale) {
  for (const CalcBox& box : kCalcBoxes) {
    if (key != box.key) continue;
    // Tests for this one version code, so a marked box is blank under every other version even if
    // the model holds a number there.
    if (box.fs6Only && model.FileVersion != kVersionFs6) return {};
    // The pattern groups thousands and keeps at least one digit, so a zero value prints as "0" and
    // is not mistaken for a blank box.
    return locale.Format(static_cast<double>(box.value(model)), "#,##0");
  }
  return {};
}

}  // namespace tavo32::report
