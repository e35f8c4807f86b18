/*
 * Evaluates binding rows against a model: whether a row applies, which control an element belongs
 * to, and what that control shows. FillBindings drives this for a whole tab, sending check boxes
 * their raw value and other controls the text made by ShownText.
 */
#include "editor/tabs/binding.h"

#include "aircraft/numeric.h"

namespace tavo32::tabs {

double Display::Convert(std::int64_t stored) const {
  const double w = unsignedWord ? static_cast<double>(WordToUnsigned(static_cast<std::int16_t>(stored)))
                                : static_cast<double>(stored);
  // Single precision rounds the product and both operands before dividing, so its last digits can
  // differ from the double result.
  double v = single ? static_cast<double>(static_cast<float>(w * factor) / static_cast<float>(divisor))
                    : w * factor / divisor;
  v += offset;
  // Rounding comes before the final factor: 2.5 with an `after` of 10 gives 20, not 25.
  if (whole) v = static_cast<double>(RoundHalfEven(v));
  return v * after;
}

// A row starting at element 3 gives control(5) for i = 2; a plain control ignores i.
std::string Binding::Key(int i) const {
  return index == toolkit::kNoIndex ? std::string(control) : toolkit::ControlKey(control, index + i);
}

bool Binding::Applies(const AircraftModel& model, int version) const {
  return InVersions(versions, version) && (when == nullptr || when(model));
}

std::int64_t BoundValue(const Binding& row, const AircraftModel& model, int element) {
  return SlotValue(row.field, model, row.element + element);
}

const std::string& BoundText(const Binding& row, const AircraftModel& model, int element) {
  // The accessor only yields an address; reading through it leaves the model as it was.
  const void* base = row.field.at(const_cast<AircraftModel&>(model));
  return static_cast<const std::string*>(base)[row.element + element];
}

std::string& BoundText(const Binding& row, AircraftModel& model, int element) {
  return static_cast<std::string*>(row.field.at(model))[row.element + element];
}

std::string ShownText(const Binding& row, const AircraftModel& model, int i, const FillContext& ctx) {
  switch (row.shown) {
    case Shown::kText: return ShownText(BoundText(row, model, i));
    case Shown::kCheck: return std::to_string(BoundValue(row, model, i));
    case Shown::kNumber: break;
  }
  return ctx.Format(row.display.Convert(BoundValue(row, model, i)), row.display.pattern);
}

void FillBindings(FillContext& ctx, std::span<const Binding> rows, int version) {
  const AircraftModel& m = ctx.Model();
  for (const Binding& row : rows) {
    // A skipped row leaves its control untouched, which lets several rows share one control.
    if (!row.Applies(m, version)) continue;
    for (int i = 0; i < row.count; ++i) {
      const std::string key = row.Key(i);
      if (row.shown == Shown::kCheck) {
        ctx.Check(key, BoundValue(row, m, i));
      } else {
        ctx.Text(key, ShownText(row, m, i, ctx));
      }
    }
  }
}

bool IsJet(const AircraftModel& model) { return model.EngineType == 1; }
bool IsPiston(const AircraftModel& model) { return model.EngineType == 0; }

}  // namespace tavo32::tabs
