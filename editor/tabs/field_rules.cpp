/*
 * Carries edits from the form into the model and keeps the displays in step. RegisterFieldRules
 * installs handlers that look up the row in force with RuleRow at each event. A change then goes
 * to the row's special function, to a plain check-box store or to ApplyNumericRule, which checks,
 * converts and stores the number before running the row's effects. ctx.stores, compared before and
 * after, tells the handler whether the text was taken. The focus handlers alter only how a number
 * is written, and the functions at the end rebuild derived boxes from the model.
 */
#include "editor/tabs/field_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aircraft/numeric.h"
#include "editor/window/visibility_rules.h"

namespace tavo32::tabs {
namespace {

constexpr const char* kUnknown = "(unknown)";

// The unsigned case is tested first, because such a value sits in a signed cell and the cell type
// alone would give the wrong limits. Cells not named here count as signed 16-bit, so a wider cell
// type needs its own case.
std::pair<double, double> FieldLimits(const Binding& row) {
  if (StoreConversionOf(row).unsignedWord) return {0, 65535};
  switch (row.field.model) {
    case ModelCell::U8: return {0, 255};
    case ModelCell::I32:
      return {static_cast<double>(std::numeric_limits<std::int32_t>::min()),
              static_cast<double>(std::numeric_limits<std::int32_t>::max())};
    default: return {-32768, 32767};
  }
}

// A fixed text wins over the number, which lets a row such as txtN2flameout name its bound as
// "-107,500" with the separator.
std::string Bound(const EditContext& ctx, std::string_view text, double value) {
  return text.empty() ? ctx.locale.Plain(value) : std::string(text);
}

bool ShowsGroups(const Binding& row) { return row.display.pattern.find(',') != std::string_view::npos; }

// After an edit of a numeric box: whether what it shows is what the model holds.
void NoteWhetherTaken(EditContext& ctx, const Binding& row, int i, toolkit::Control& box, bool stored) {
  // With editing off nothing could have been stored, so the text is not reported as refused.
  if (stored || !ctx.model.EditingEnabled) {
    box.SetInvalidNote({});
    return;
  }
  // A refused edit leaves the model alone, so this is still the value from before the typing.
  const std::string kept = KeptText(ctx, row, i);
  if (!TypedNumber(ctx, box.Text())) {
    box.SetInvalidNote("\"" + box.Text() + "\" is not a number: " + kept + " is kept.");
  } else {
    box.SetInvalidNote(box.Text() + " was not taken: " + kept + " is kept.");
  }
}

void EnterNumberBox(EditContext& ctx, const Binding& row, toolkit::Control& box) {
  if (ShowsGroups(row)) box.ShowText(ctx.locale.WithoutGrouping(box.Text()));
}

void LeaveNumberBox(EditContext& ctx, const Binding& row, int i, toolkit::Control& box) {
  // Only a text that is no number is replaced. A number refused for its range stays in the box
  // with its note, so the user can correct it.
  if (!TypedNumber(ctx, box.Text())) {
    box.ShowText(KeptText(ctx, row, i));
    box.SetInvalidNote({});
  } else if (ShowsGroups(row)) {
    box.ShowText(ctx.locale.WithGrouping(box.Text()));
  }
}

}  // namespace

std::string KeptText(const EditContext& ctx, const Binding& row, int i) {
  // An edit context has no open-file record, so an empty one is passed. Going through ShownText
  // gives the same text as filling the tab.
  const FillContext fill(ctx.form, ctx.model, ctx.boxes, ctx.locale, {});
  return ShownText(row, ctx.model, i, fill);
}

void PresentNumberBox(EditContext& ctx, std::span<const std::span<const Binding>> tables, toolkit::Control& box) {
  const Binding* row = RuleRow(tables, box.Name(), box.Index(), ctx.model.FileVersion);
  if (row == nullptr || row->shown != Shown::kNumber || !ShowsGroups(*row)) return;
  // The focus is tested by address, so the box must be the form's own control and not a copy.
  box.ShowText(ctx.form.Focused() == &box ? ctx.locale.WithoutGrouping(box.Text())
                                          : ctx.locale.WithGrouping(box.Text()));
}

std::string EditContext::Format(double value, std::string_view pattern) const {
  return pattern.empty() ? locale.Plain(value) : locale.Format(value, pattern);
}

void EditContext::ShowRangeMessage(const std::string& min, const std::string& max) const {
  boxes.ShowDataErrorBox(kRangeMessagePrefix + min + " to " + max);
}

void EditContext::ShowRangeMessage(double min, double max) const {
  ShowRangeMessage(locale.Plain(min), locale.Plain(max));
}

std::optional<double> TypedNumber(const EditContext& ctx, std::string_view text) {
  const auto x = ctx.locale.ToDouble(text);
  // A NaN would pass the callers' range checks, since both comparisons are false for it, and
  // neither NaN nor infinity has an integer form to round to.
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

std::int64_t StoredValue(const Binding& row, double x) {
  const StoredConversion c = StoreConversionOf(row);
  // The offset comes first, then the divisor, then the factor; FittingRange undoes them in
  // reverse. For txtN2flameout, 32800 feet / 3.28084 = 9997.4 is stored as 9997 metres.
  return RoundHalfEven((x + c.offset) / c.divisor * c.factor);
}

bool FitsField(const Binding& row, std::int64_t stored) {
  const auto [lo, hi] = FieldLimits(row);
  return static_cast<double>(stored) >= lo && static_cast<double>(stored) <= hi;
}

std::pair<double, double> FittingRange(const Binding& row) {
  const FieldRule& r = row.rule;
  const StoredConversion c = StoreConversionOf(row);
  const auto [smin, smax] = FieldLimits(row);
  // With factor 256, divisor 2.5, no offset and a signed 16-bit field, the ends are -320 and
  // 319.9902, named as -320 and 319.99. A negative factor or divisor would swap the ends, hence
  // the min and max below.
  const double a = smin / c.factor * c.divisor - c.offset;
  const double b = smax / c.factor * c.divisor - c.offset;
  double lo = std::max(r.min, std::min(a, b));
  double hi = std::min(r.max, std::max(a, b));
  // The small tolerance keeps a bound that is already exact: 639.0000000001 from rounding noise
  // would otherwise become 640, and the message would name 6.4 instead of 6.39.
  lo = std::ceil(lo * 100 - 1e-6) / 100;
  hi = std::floor(hi * 100 + 1e-6) / 100;
  return {lo, hi};
}

void StoreValue(EditContext& ctx, const Binding& row, int i, std::int64_t stored) {
  // The caller must have checked the value with FitsField; the cast to 32 bits does not check it
  // again.
  const std::int64_t word = StoreConversionOf(row).unsignedWord ? UnsignedToWord(static_cast<std::int32_t>(stored)) : stored;
  SetSlotValue(row.field, ctx.model, row.element + i, word);
}

// Runs at each change of the text, so a half-typed number such as a lone minus sign is refused
// without a message box. Each refusal returns before the model is touched.
bool ApplyNumericRule(EditContext& ctx, const Binding& row, int i, std::string_view text) {
  if (!ctx.model.EditingEnabled) return false;
  const auto x = TypedNumber(ctx, text);
  if (!x) return false;
  const FieldRule& r = row.rule;
  // The limits apply to the number as typed, before conversion, and both ends are accepted.
  if (*x < r.min || *x > r.max) {
    ctx.ShowRangeMessage(Bound(ctx, r.messageMinText, r.messageMin), Bound(ctx, r.messageMaxText, r.messageMax));
    return false;
  }
  const std::int64_t stored = StoredValue(row, *x);
  if (!FitsField(row, stored)) {
    // Accepted, but its held form would wrap: name the bounds that fit instead.
    const auto [lo, hi] = FittingRange(row);
    ctx.ShowRangeMessage(lo, hi);
    return false;
  }
  StoreValue(ctx, row, i, stored);
  // The density warning judges the number typed, not its rounded stored form (4.999 warns).
  if ((r.effects & kFuelDensityWarning) != 0 && (*x < 5 || *x > 7)) {
    ctx.boxes.ShowWarningBox("Typical fuel densities are 6.0 (prop fuel) and 6.6 (jet fuel).");
  }
  // The effects read the value just stored, and Stored() follows them so that onStored sees the
  // derived fields as well.
  RunEffects(ctx, r.effects);
  ctx.Stored();
  return true;
}

void RunEffects(EditContext& ctx, std::uint16_t effects) {
  AircraftModel& m = ctx.model;
  // Has to come before kTotalThrust, which reads N1ThrustMax: a shaft power of 200 with two
  // engines then shows 400 at once.
  if (effects & kThrustFromShaftPower) m.N1ThrustMax = m.ShaftHP;
  if (effects & kWingRecalculation) RecalculateWing(ctx);
  if (effects & kTotalThrust) UpdateTotalThrust(ctx);
  if (effects & kFuelWeight) UpdateFuelWeight(ctx);
  if (effects & kEnabling) editor::ApplyEnablingRules(ctx.form, m.FlapFit, m.SpoilerFit, m.RetractGear);
}

const Binding* RuleRow(std::span<const std::span<const Binding>> tables, std::string_view name, int index,
                       int version, int* element) {
  for (const auto& table : tables) {
    for (const Binding& row : table) {
      if (row.control != name || !row.rule.editable || !InVersions(row.versions, version)) continue;
      int i = 0;
      // A row without an index matches only a control without one. Otherwise the row covers count
      // elements from its own index on: with index 1 and count 4, control 3 gives i = 2.
      if (row.index == toolkit::kNoIndex) {
        if (index != toolkit::kNoIndex) continue;
      } else {
        i = index - row.index;
        if (i < 0 || i >= row.count) continue;
      }
      if (element != nullptr) *element = i;
      return &row;
    }
  }
  return nullptr;
}

void RegisterFieldRules(EditContext& ctx, std::span<const std::span<const Binding>> tables) {
  std::vector<std::string_view> registered;
  for (const auto& table : tables) {
    for (const Binding& row : table) {
      if (!row.rule.editable) continue;
      // Version variants repeat a control name, but one handler per name is enough, because it
      // picks the row by the version at the time of the event. The first editable row decides
      // between click and change, so rows of one name must agree on being a check box.
      if (std::find(registered.begin(), registered.end(), row.control) != registered.end()) continue;
      registered.push_back(row.control);
      const std::string name(row.control);
      const bool check = row.shown == Shown::kCheck;
      ctx.form.On(name, check ? toolkit::Event::kClick : toolkit::Event::kChange, [&ctx, tables, name, check](int index) {
        int i = 0;
        const Binding* rule = RuleRow(tables, name, index, ctx.model.FileVersion, &i);
        if (rule == nullptr) return;
        toolkit::Control& control = ctx.form(name, index);
        // A special function returns nothing, so the count of stores is the one sign of success
        // that works for both kinds of rule.
        const std::uint64_t storesBefore = ctx.stores;
        if (rule->rule.special != nullptr) {
          rule->rule.special(ctx, *rule, i);
        } else if (check) {
          if (!ctx.model.EditingEnabled) return;
          SetSlotValue(rule->field, ctx.model, rule->element + i, control.Value());
          RunEffects(ctx, rule->rule.effects);
          ctx.Stored();
        } else {
          ApplyNumericRule(ctx, *rule, i, control.Text());
        }
        if (rule->shown == Shown::kNumber) NoteWhetherTaken(ctx, *rule, i, control, ctx.stores != storesBefore);
      });
      if (check) continue;
      // The row in force for a numeric box that the focus enters or leaves.
      const auto numericRow = [&ctx, tables, name](int index, int& i) -> const Binding* {
        const Binding* rule = RuleRow(tables, name, index, ctx.model.FileVersion, &i);
        return rule != nullptr && rule->shown == Shown::kNumber ? rule : nullptr;
      };
      ctx.form.On(name, toolkit::Event::kGotFocus, [&ctx, name, numericRow](int index) {
        int i = 0;
        if (const Binding* rule = numericRow(index, i)) EnterNumberBox(ctx, *rule, ctx.form(name, index));
      });
      ctx.form.On(name, toolkit::Event::kLostFocus, [&ctx, name, numericRow](int index) {
        int i = 0;
        if (const Binding* rule = numericRow(index, i)) LeaveNumberBox(ctx, *rule, i, ctx.form(name, index));
      });
    }
  }
}

// ---------------------------------------------------------------------------
// Derived displays

void UpdateTotalThrust(EditContext& ctx) {
  const AircraftModel& m = ctx.model;
  if (m.EngineType == 1 && !HasFanThrust(m.FileVersion)) {
    ctx.form("txtThrustTotal").SetText(kUnknown);
  } else if (m.EngineType == 0 || m.EngineType == 1) {
    ctx.form("txtThrustTotal").SetText(ctx.Format(static_cast<double>(m.N1ThrustMax) * m.NumEngines, kGrouped));
  }
  // Called for every engine type; it returns by itself where no loading applies and leaves that
  // box as filled.
  UpdatePowerLoading(ctx);
}

void UpdatePowerLoading(EditContext& ctx) {
  const AircraftModel& m = ctx.model;
  if (!(m.EngineType == 0 || (m.EngineType == 1 && HasFanThrust(m.FileVersion)))) return;
  const double total = static_cast<double>(m.N1ThrustMax) * m.NumEngines;
  // No engines, or no thrust or power: there is no loading to show, as on filling.
  ctx.form("txtPowerLoad").SetText(total == 0 ? std::string(kUnknown) : ctx.Format(m.MGLW / total, kGrouped1));
}

void UpdateFuelTotal(EditContext& ctx) {
  ctx.form("txtFuelTGals").SetText(ctx.Format(ctx.model.FuelTotal, kGrouped));
  UpdateFuelWeight(ctx);
}

void UpdateFuelWeight(EditContext& ctx) {
  const AircraftModel& m = ctx.model;
  const double total = static_cast<double>(m.FuelTotal);
  // The held density counts 256 to the unit: 1536 is 6.0, so a total of 1000 shows 6,000.
  ctx.form("txtFuelTWeight").SetText(ctx.Format(total * m.FuelDensity / 256.0, kGrouped));
  const double density = m.FileVersion == kVersionFsfs ? 6.0 : m.FuelDensity / 256.0;
  // A sum equal to MGTOW does not warn. The warning changes nothing in the model, and the capacity
  // stays as entered.
  if (static_cast<double>(m.ZFW) + density * total > static_cast<double>(m.MGTOW)) {
    ctx.boxes.ShowWarningBox("Note: Fuel Capacity exceeds Maximum Gross Takeoff Weight !");
  }
}

void RecalculateWing(EditContext& ctx) {
  AircraftModel& m = ctx.model;
  if (m.AspectRatio == 0) return;  // no chord or area for a zero aspect ratio: keep the last ones
  const double span = m.WingSpan;
  // WingSpan 432 with AspectRatio 720 gives a chord of 60 and an area of 180.
  const std::int64_t chord = RoundHalfEven(span / m.AspectRatio * 100);
  const std::int64_t area = RoundHalfEven(span * span / m.AspectRatio * 100 / 144);
  // The two results are checked separately, so one may change while the other keeps its value. The
  // boxes then show what the model holds, not what was computed.
  if (FitsInt16(chord)) m.WingMChord = static_cast<std::int16_t>(chord);
  if (FitsInt32(area)) m.WingArea = static_cast<std::int32_t>(area);
  ctx.form("txtWingMChord").SetText(ctx.locale.Plain(m.WingMChord));
  ctx.form("txtWingArea").SetText(ctx.locale.Plain(m.WingArea));
}

}  // namespace tavo32::tabs
