#pragma once
// The field rules: every edit of a bound control reaches the model through its row's rule
// (binding.h), checked and converted, and runs the row's further effects. The derived
// displays are here too, as each is also what a double-click on its box does.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "aircraft/model.h"
#include "editor/tabs/binding.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "messages/message_boxes.h"

namespace tavo32::tabs {

inline constexpr const char* kRangeMessagePrefix = "Valid range for this field is ";

// What a rule works on. `onStored` runs after every edit that changed the model (the
// window's unsaved-changes mark, the edit history).
struct EditContext {
  toolkit::Form& form;
  AircraftModel& model;
  messages::MessageBoxes& boxes;
  const toolkit::Locale& locale;
  std::function<void()> onStored;
  std::uint64_t stores = 0;  // how many edits have stored so far

  void Stored() {
    ++stores;
    if (onStored) onStored();
  }
  std::string Format(double value, std::string_view pattern) const;
  // "Valid range for this field is MIN to MAX" in the data-error box; numbers plain in the
  // user's locale.
  void ShowRangeMessage(const std::string& min, const std::string& max) const;
  void ShowRangeMessage(double min, double max) const;
};

// The number typed into a box, when the text is one (finite) in the user's locale.
std::optional<double> TypedNumber(const EditContext& ctx, std::string_view text);

// The stored form of x by the row's stored conversion (halves to even), and whether it fits
// the row's field.
std::int64_t StoredValue(const Binding& row, double x);
bool FitsField(const Binding& row, std::int64_t stored);
// The accepted x whose stored form fits the field, rounded inwards to two decimals.
std::pair<double, double> FittingRange(const Binding& row);

// The numeric rule of a row for element i with the box's text; returns whether it stored.
bool ApplyNumericRule(EditContext& ctx, const Binding& row, int i, std::string_view text);
// Stores an already checked value into element i of the row's field.
void StoreValue(EditContext& ctx, const Binding& row, int i, std::int64_t stored);
// The row's further effects.
void RunEffects(EditContext& ctx, std::uint16_t effects);

// The row of `tables` in force for control name(index) and the model's version; nullptr
// when none takes edits.
const Binding* RuleRow(std::span<const std::span<const Binding>> tables, std::string_view name, int index,
                       int version, int* element = nullptr);

// Registers on ctx.form a change handler per bound text box name and a click handler per
// bound check box name, each applying the rule of the row in force. `tables` must outlive
// the form's handlers.
// Numeric boxes also say when their text was not taken: the box gets an invalid note naming the
// value kept (cleared by the next text taken). Their focus handlers swap the display: with the
// focus a grouped number shows without thousands separators, so that every key reaches the number
// meant; on leaving the separators come back, and a text that is no number gives way to the kept
// value in its display pattern. The swaps raise no Change.
void RegisterFieldRules(EditContext& ctx, std::span<const std::span<const Binding>> tables);

// What the i-th control of a numeric row shows for the value the model holds.
std::string KeptText(const EditContext& ctx, const Binding& row, int i);
// A numeric box put back by code (an undo): shown as with the focus or without, whichever it has.
void PresentNumberBox(EditContext& ctx, std::span<const std::span<const Binding>> tables, toolkit::Control& box);

// Derived displays of frmKorvel.
void UpdateTotalThrust(EditContext& ctx);
void UpdatePowerLoading(EditContext& ctx);
void UpdateFuelTotal(EditContext& ctx);
void UpdateFuelWeight(EditContext& ctx);
// WingMChord and WingArea from WingSpan and AspectRatio; a zero aspect ratio, or a chord
// beyond 16 bits, keeps the value held before.
void RecalculateWing(EditContext& ctx);

}  // namespace tavo32::tabs
