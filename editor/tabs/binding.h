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
#include "editor/tabs/fill_context.h"

// The slot of a whole model field, for a binding row.
#define TAVO32_FIELD(field) ::tavo32::Slot<&::tavo32::AircraftModel::field>(#field, 0)

namespace tavo32::tabs {

// A set of file versions, one bit per version.
using VersionSet = std::uint8_t;
constexpr VersionSet VersionBit(int version) {
  switch (version) {
    case kVersionFs50: return 1;
    case kVersionFs50a: return 2;
    case kVersionFs51: return 4;
    case kVersionFsfs: return 8;
    case kVersionFs6: return 16;
    default: return 0;
  }
}
inline constexpr VersionSet kAllVersions = 31;
inline constexpr VersionSet kFs5Only = 7;             // 49, 50, 51
inline constexpr VersionSet kFsfsOnly = 8;            // 59
inline constexpr VersionSet kFs6Only = 16;            // 60
inline constexpr VersionSet kNotFsfs = kAllVersions & ~kFsfsOnly;
inline constexpr VersionSet kNotFs6 = kAllVersions & ~kFs6Only;
inline constexpr VersionSet kAboveFs50 = kAllVersions & ~1;  // 50 and later
inline constexpr VersionSet kAboveFs51 = kFsfsOnly | kFs6Only;
inline constexpr VersionSet kBelowFsfs = kFs5Only;
constexpr bool InVersions(VersionSet set, int version) { return (set & VersionBit(version)) != 0; }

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

  // Key of the i-th control of the row.
  std::string Key(int i = 0) const;
  // Whether the row is in force for `model` of `version`.
  bool Applies(const AircraftModel& model, int version) const;

  constexpr Binding Pattern(std::string_view p) const { return With([&](Binding& b) { b.display.pattern = p; }); }
  constexpr Binding Times(double factor) const { return With([&](Binding& b) { b.display.factor = factor; }); }
  constexpr Binding Over(double divisor) const { return With([&](Binding& b) { b.display.divisor = divisor; }); }
  constexpr Binding Plus(double offset) const { return With([&](Binding& b) { b.display.offset = offset; }); }
  constexpr Binding Whole() const { return With([](Binding& b) { b.display.whole = true; }); }
  constexpr Binding ThenTimes(double after) const { return With([&](Binding& b) { b.display.after = after; }); }
  constexpr Binding Single() const { return With([](Binding& b) { b.display.single = true; }); }
  constexpr Binding UnsignedWord() const { return With([](Binding& b) { b.display.unsignedWord = true; }); }
  constexpr Binding In(VersionSet set) const { return With([&](Binding& b) { b.versions = set; }); }
  constexpr Binding When(bool (*condition)(const AircraftModel&)) const {
    return With([&](Binding& b) { b.when = condition; });
  }
  // Controls index .. index + count - 1 show elements element .. element + count - 1.
  constexpr Binding Elements(int firstIndex, int n, int firstElement = 0) const {
    return With([&](Binding& b) {
      b.index = firstIndex;
      b.count = n;
      b.element = firstElement;
    });
  }
  // One element of an array field in a plain control.
  constexpr Binding Element(int modelElement) const { return With([&](Binding& b) { b.element = modelElement; }); }

 private:
  template <class Change>
  constexpr Binding With(Change change) const {
    Binding b = *this;
    change(b);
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

// Element `element` of a numeric field, widened; and of a text field.
std::int64_t BoundValue(const Binding& row, const AircraftModel& model, int element);
const std::string& BoundText(const Binding& row, const AircraftModel& model, int element);

// What the i-th control of the row shows for `model`.
std::string ShownText(const Binding& row, const AircraftModel& model, int i, const FillContext& ctx);

// Fills the controls of every row in force for the model and version.
void FillBindings(FillContext& ctx, std::span<const Binding> rows, int version);

// Conditions the rows of several tabs share.
bool IsJet(const AircraftModel& model);
bool IsPiston(const AircraftModel& model);

}  // namespace tavo32::tabs
