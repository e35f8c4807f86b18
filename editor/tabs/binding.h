#pragma once
// Binding tables: one row per displayed model value. A row names the control (or a run of
// elements of a control array), the model field it shows (the slot accessor of the aircraft
// layouts), how the stored value becomes the shown one, the display pattern, the versions
// and engine types it is in force for, and the rule that takes a typed value back. The
// fillers walk these rows; what no row can hold stays in small named functions beside each
// tab's table.
//
//   Box("txtDihedral", TAVO32_FIELD(Dihedral)).Over(182).Pattern(kFixed2)
//   Boxes("txtPilotLoc", TAVO32_FIELD(PilotLoc)).Over(6.5).Pattern(kGrouped)
//   Box("txtIMroll", TAVO32_FIELD(FsRollScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly)

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "aircraft/layout.h"
#include "aircraft/versions.h"
#include "editor/tabs/fill_context.h"

// The slot of a whole model field, for a binding row.
#define TAVO32_FIELD(field) ::tavo32::Slot<&::tavo32::AircraftModel::field>(#field, 0)

namespace tavo32::tabs {

// Version sets the rows use, from the traits of the version table.
inline constexpr VersionSet kFsfsOnly = VersionsWith(&VersionTraits::fsfsTemplate);
inline constexpr VersionSet kFs6Only = VersionsWith(&VersionTraits::hasFs6Records);
// FS5.0, FS5.0a and FS5.1: the FS5 family without the Flight Shop template.
inline constexpr VersionSet kFs5Only = VersionsWith(&VersionTraits::fs5Family) & kFsfsOnly.Others();
inline constexpr VersionSet kNotFsfs = kFsfsOnly.Others();
inline constexpr VersionSet kNotFs6 = kFs6Only.Others();
// Versions whose jets hold a fan thrust (and the fan's temperature and fuel scalars).
inline constexpr VersionSet kWithFanThrust = VersionsWith(&VersionTraits::hasFanThrust);
// Versions with the full FS5 blocks (the RPY2 coefficients among them).
inline constexpr VersionSet kNotFs50Blocks = VersionsWith(&VersionTraits::fs50Blocks).Others();
constexpr bool InVersions(VersionSet set, int version) { return set.Contains(version); }

// What the control shows of its field.
enum class Shown : std::uint8_t {
  kNumber,  // a number in a display pattern
  kText,    // a stored text up to its first NUL
  kCheck,   // a check-box value (grey outside 0..2)
};

// Stored value s shown as: w = (unsigned word ? WordToUnsigned(s) : s);
// v = w * factor / divisor (in single precision when `single`) + offset;
// rounded to a whole number (halves to even) when `whole`; then times `after`.
struct Display {
  double factor = 1;
  double divisor = 1;
  double offset = 0;
  double after = 1;
  bool single = false;
  bool unsignedWord = false;
  bool whole = false;
  std::string_view pattern = kPlain;

  double Convert(std::int64_t stored) const;
};

struct Binding;
struct EditContext;

// What else an accepted edit updates, run in this order.
enum Effect : std::uint16_t {
  kNoEffect = 0,
  kThrustFromShaftPower = 1u << 0,  // N1ThrustMax := the new ShaftHP
  kFuelDensityWarning = 1u << 1,    // the warning for a density outside 5 to 7
  kWingRecalculation = 1u << 2,     // WingMChord and WingArea from span and aspect ratio
  kTotalThrust = 1u << 3,           // UpdateTotalThrust (which ends with UpdatePowerLoading)
  kFuelWeight = 1u << 4,            // UpdateFuelWeight
  kEnabling = 1u << 5,              // the flag-driven enabling of flap, spoiler and gear boxes
};

// A rule no row's columns can hold: runs for element `i` of the row on each edit.
using SpecialRule = void (*)(EditContext& ctx, const Binding& row, int i);

// How a typed number becomes the held value: round((x + offset) / divisor * factor), halves
// to even, kept as an unsigned word (0..65535 in 16 bits) when `unsignedWord`.
struct StoredConversion {
  double offset = 0, divisor = 1, factor = 1;
  bool unsignedWord = false;
};

// How an edit of the row's control reaches the model. A numeric box: x is the typed number;
// it must lie in [min, max] (bounds included), else the range message names the message
// bounds and nothing is stored; the stored value (StoreConversionOf) must fit the field (or
// 0..65535 for an unsigned word), else the range message names the bounds that do fit. A
// check box stores its value. `special` replaces the numeric rule for rows that need more
// (texts, tanks, pairs).
struct FieldRule {
  bool editable = false;
  double min = 0, max = 0;
  double messageMin = 0, messageMax = 0;
  std::string_view messageMinText, messageMaxText;  // bounds the message names as they stand
  // The stored conversion is the inverse of the shown one unless the row states its own.
  bool ownConversion = false;
  StoredConversion own;
  std::uint16_t effects = kNoEffect;
  SpecialRule special = nullptr;
};

struct Binding {
  std::string_view control;     // control name
  int index = toolkit::kNoIndex;  // element of the first control; kNoIndex for a plain control
  int count = 1;                // controls control(index) .. control(index + count - 1)
  FieldSlot field;              // the model field
  int element = 0;              // the field's element shown by the first control
  Shown shown = Shown::kNumber;
  Display display;
  VersionSet versions = kAllVersions;            // filled for these versions
  bool (*when)(const AircraftModel&) = nullptr;  // and only when this holds (nullptr: always)
  FieldRule rule;                                // in force for `versions`, whatever `when` says

  // Key of the i-th control of the row.
  std::string Key(int i = 0) const;
  // Whether the row is in force for `model` of `version`.
  bool Applies(const AircraftModel& model, int version) const;

  constexpr Binding Pattern(std::string_view p) const {
    Binding b = *this;
    b.display.pattern = p;
    return b;
  }
  constexpr Binding Times(double factor) const {
    Binding b = *this;
    b.display.factor = factor;
    return b;
  }
  constexpr Binding Over(double divisor) const {
    Binding b = *this;
    b.display.divisor = divisor;
    return b;
  }
  constexpr Binding Plus(double offset) const {
    Binding b = *this;
    b.display.offset = offset;
    return b;
  }
  constexpr Binding Whole() const {
    Binding b = *this;
    b.display.whole = true;
    return b;
  }
  constexpr Binding ThenTimes(double after) const {
    Binding b = *this;
    b.display.after = after;
    return b;
  }
  constexpr Binding Single() const {
    Binding b = *this;
    b.display.single = true;
    return b;
  }
  constexpr Binding UnsignedWord() const {
    Binding b = *this;
    b.display.unsignedWord = true;
    return b;
  }
  constexpr Binding In(VersionSet set) const {
    Binding b = *this;
    b.versions = set;
    return b;
  }
  constexpr Binding When(bool (*condition)(const AircraftModel&)) const {
    Binding b = *this;
    b.when = condition;
    return b;
  }
  // The accepted range, also named by the range message unless Message sets other bounds.
  constexpr Binding Accept(double lo, double hi) const {
    Binding b = *this;
    b.rule.editable = true;
    b.rule.min = b.rule.messageMin = lo;
    b.rule.max = b.rule.messageMax = hi;
    return b;
  }
  // Any signed 16-bit word, as most raw values take.
  constexpr Binding AcceptWord() const { return Accept(-32768, 32767); }
  constexpr Binding Message(double lo, double hi) const {
    Binding b = *this;
    b.rule.messageMin = lo;
    b.rule.messageMax = hi;
    return b;
  }
  constexpr Binding MessageText(std::string_view lo, std::string_view hi) const {
    Binding b = *this;
    b.rule.messageMinText = lo;
    b.rule.messageMaxText = hi;
    return b;
  }
  // A stored conversion of its own, for the rows whose held unit is not the inverse of the
  // shown one: round((x + offset) / divisor * factor).
  constexpr Binding StoredAs(double offset, double divisor, double factor) const {
    Binding b = *this;
    b.rule.ownConversion = true;
    b.rule.own = {offset, divisor, factor, false};
    return b;
  }
  constexpr Binding Also(std::uint16_t effects) const {
    Binding b = *this;
    b.rule.effects = effects;
    return b;
  }
  // A check box that stores its value; a row whose edit is a named rule.
  constexpr Binding Editable() const {
    Binding b = *this;
    b.rule.editable = true;
    return b;
  }
  constexpr Binding Rule(SpecialRule special) const {
    Binding b = *this;
    b.rule.editable = true;
    b.rule.special = special;
    return b;
  }

  // Controls index .. index + count - 1 show elements element .. element + count - 1.
  constexpr Binding Elements(int firstIndex, int n, int firstElement = 0) const {
    Binding b = *this;
    b.index = firstIndex;
    b.count = n;
    b.element = firstElement;
    return b;
  }
  // One element of an array field in a plain control.
  constexpr Binding Element(int modelElement) const {
    Binding b = *this;
    b.element = modelElement;
    return b;
  }
};

// A plain control showing `field` (its first element).
constexpr Binding Box(std::string_view control, FieldSlot field) {
  Binding b;
  b.control = control;
  b.field = field;
  return b;
}
// control(0) .. control(n - 1) showing every element of an array field.
constexpr Binding Boxes(std::string_view control, FieldSlot field) {
  Binding b = Box(control, field);
  b.index = 0;
  b.count = field.count;
  return b;
}
constexpr Binding TextBox(std::string_view control, FieldSlot field) {
  Binding b = Box(control, field);
  b.shown = Shown::kText;
  return b;
}
constexpr Binding TextBoxes(std::string_view control, FieldSlot field) {
  Binding b = Boxes(control, field);
  b.shown = Shown::kText;
  return b;
}
constexpr Binding CheckBox(std::string_view control, FieldSlot field) {
  Binding b = Box(control, field);
  b.shown = Shown::kCheck;
  return b;
}
constexpr Binding CheckBoxes(std::string_view control, FieldSlot field) {
  Binding b = Boxes(control, field);
  b.shown = Shown::kCheck;
  return b;
}

// A 16-bit model value the slot macros cannot name (a member of a structure in an array).
constexpr FieldSlot Int16Slot(const char* name, void* (*at)(AircraftModel&)) {
  FieldSlot s;
  s.name = name;
  s.model = ModelCell::I16;
  s.at = at;
  return s;
}

// The stored conversion of a row: its own, or the inverse of the shown one
// (w * factor / divisor + offset, shown rounded or not, then times `after`). Either way a
// value shown as an unsigned word is stored as one.
constexpr StoredConversion StoreConversionOf(const Binding& row) {
  const Display& d = row.display;
  if (row.rule.ownConversion) return {row.rule.own.offset, row.rule.own.divisor, row.rule.own.factor, d.unsignedWord};
  return {-d.offset * d.after, d.factor * d.after, d.divisor, d.unsignedWord};
}

// Element `element` of a numeric field, widened; and of a text field.
std::int64_t BoundValue(const Binding& row, const AircraftModel& model, int element);
const std::string& BoundText(const Binding& row, const AircraftModel& model, int element);
std::string& BoundText(const Binding& row, AircraftModel& model, int element);

// What the i-th control of the row shows for `model`.
std::string ShownText(const Binding& row, const AircraftModel& model, int i, const FillContext& ctx);

// Fills the controls of every row in force for the model and version.
void FillBindings(FillContext& ctx, std::span<const Binding> rows, int version);

// Conditions the rows of several tabs share.
bool IsJet(const AircraftModel& model);
bool IsPiston(const AircraftModel& model);

}  // namespace tavo32::tabs
