/*
 * Shows the aircraft's pilot position, gear, fuel, contact points and colours, and takes the
 * user's edits back into the model. The kGeneral table serves both directions: FillBindings reads
 * it to fill the boxes, and the main window's rules walk it through GeneralBindings. Gear type,
 * the steering word, the colour slots and the fuel weight fit no row, so fillers and handlers here
 * treat them one by one. Filling raises the same change events as typing, so code that writes the
 * model first checks EditingEnabled.
 */
#include "aircraft/numeric.h"
#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::tabs {

// Serves two tables: the unsigned tank row here and the signed row for txtTankCap(4) and (5) on
// the reference tab. The control's number is row.index + i, while StoreValue takes the bare offset
// i: for txtTankCap(5), row.index is 4 and i is 1.
void TankCapacityRule(EditContext& ctx, const Binding& row, int i) {
  AircraftModel& m = ctx.model;
  if (!m.EditingEnabled) return;
  const auto x = TypedNumber(ctx, ctx.form(row.control, row.index + i).Text());
  if (!x) return;
  // The limit is compared before rounding, so 65535.4 is refused in an FS6 file although it would
  // round to 65535. Past these two checks an unsigned row's number fits its word.
  if (m.FileVersion == kVersionFsfs && *x > 32767) {
    ctx.boxes.ShowDataErrorBox("Max Fuel Capacity of 32,767 gals PER TANK in FSFS.");
    return;
  }
  if (m.FileVersion != kVersionFsfs && *x > 65535) {
    ctx.boxes.ShowDataErrorBox("Max Fuel Capacity of 65,535 gals PER TANK in FS5 and FS6.");
    return;
  }
  const std::int64_t gallons = RoundHalfEven(*x);
  if (StoreConversionOf(row).unsignedWord) {
    // A tank holds no negative capacity: such a number is ignored like a text that is none.
    if (gallons < 0) return;
    StoreValue(ctx, row, i, gallons);
    // The totals are recomputed once the new capacity is in the model, and the display is
    // refreshed after that.
    m.RecomputeFuelTotals();
    UpdateFuelTotal(ctx);
  } else {
    // A signed row needs this second check: in an FS5 file 40000 passes the limit of 65535 above
    // but does not fit a signed word. These tanks leave the fuel totals alone.
    if (!FitsInt16(gallons)) {
      ctx.ShowRangeMessage(-32768, 32767);
      return;
    }
    StoreValue(ctx, row, i, gallons);
  }
  ctx.Stored();
}

namespace {

// Over gives the divisor between stored and shown number: a FuelDensity of 1536 reads 6, the same
// scale FillFuelWeight uses. The FuelTotal row names no range or rule of its own; TankCapacityRule
// has the total recomputed.
constexpr Binding kGeneral[] = {
    // Pilot's ViewPoint, held in 6.5ths of an inch
    Boxes("txtPilotLoc", TAVO32_FIELD(PilotLoc)).Over(6.5).Pattern(kGrouped).Accept(-5040, 5040),
    // Gear Type
    CheckBox("chkWheelBrake", TAVO32_FIELD(WheelBrake)).In(kFs6Only).Editable(),
    // Fuel Capacity
    Boxes("txtTankCap", TAVO32_FIELD(TankCap)).UnsignedWord().Pattern(kGrouped)
        .Rule(TankCapacityRule),
    Box("txtFuelTGals", TAVO32_FIELD(FuelTotal)).Pattern(kGrouped),
    Box("txtFuelDen", TAVO32_FIELD(FuelDensity)).Over(256).Pattern(kGrouped1or2).In(kNotFsfs).Accept(0, 256).Also(kFuelDensityWarning | kFuelWeight),
    // Locations
    Boxes("txtFuelMainLoc", TAVO32_FIELD(FuelMainLoc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtFuelAuxLoc", TAVO32_FIELD(FuelAuxLoc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtRGear", TAVO32_FIELD(MainGearLoc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtCGear", TAVO32_FIELD(CentreGearLoc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtTailScrape", TAVO32_FIELD(TailScrapeLoc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtNoseScrape", TAVO32_FIELD(NoseScrapeLoc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtWingScrape", TAVO32_FIELD(WingScrapeLoc)).Pattern(kGrouped).AcceptWord(),
};

std::string InvalidColourMessage(int slot, int colour) {
  return "Invalid Colour No " + std::to_string(slot + 1) + ": value is " + std::to_string(colour) +
         ", max allowed in Tavo is 54! " +
         "It is recommended that you select a valid colour in Tavo then save the file !";
}

// The lists are built once per run: a list that already holds every name is
// left alone, so later opens add nothing.
void BuildColourList(toolkit::Control& list) {
  if (list.List().size() >= static_cast<std::size_t>(kColourCount)) return;
  const auto& names = ColourNames();
  list.SetList(std::vector<std::string>(names.begin(), names.end()));
}

// Works in passes: captions for the slots that depend on the flight model, then lists for all
// slots, then the selections, which need their lists in place.
void FillColours(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  for (int slot = 0; slot < kFlightModelColourSlots; ++slot) {
    ctx.Caption(Element("lblCol", slot), ColourSlotCaption(slot, m.FlightModel));
  }
  for (int slot = 0; slot < kColourSlots; ++slot) {
    toolkit::Control& list = ctx.At(Element("cboCol", slot));
    BuildColourList(list);
    // Without this, an unused slot or one with an invalid word would go on showing the colour of
    // the aircraft opened before.
    list.SetListIndex(-1);
  }
  for (int slot = 0; slot < kColourSlots; ++slot) {
    const int word = m.Colours[static_cast<std::size_t>(slot)];
    if (word >= 0) continue;  // slot not in use: hidden by the visibility rules
    // Words from -4096 to -4043 name colours 0..53. Everything else negative
    // (a number past the list, or below the base) leaves the slot unselected.
    const int colour = word + kColourWordBase;
    // A word of -4091 gives 5 and selects "5 Red"; -4000 gives 96 and is reported instead.
    if (colour >= 0 && colour < kColourCount) {
      ctx.At(Element("cboCol", slot)).SetListIndex(colour);
    } else {
      ctx.Boxes().ShowDataErrorBox(InvalidColourMessage(slot, colour));
    }
  }
}

// Gear type options and the inverted steering word (0 means steerable).
void FillGear(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  // The click handler writes 256 or 0, and a file's word may be something else; anything above 255
  // selects element 0.
  ctx.At(Element("optGearType", m.RetractGear > 255 ? 0 : 1)).SetValue(1);
  if (version == kVersionFs6) ctx.At("chkWheelSteer").SetValue(m.WheelSteer == 0 ? 1 : 0);
}

void FillFuelWeight(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  if (version == kVersionFsfs) return;
  // The cast comes first so that the product is formed as a double and cannot overflow an integer.
  // A total of 100 with a density of 1536 shows 600.
  ctx.Number("txtFuelTWeight", static_cast<double>(m.FuelTotal) * m.FuelDensity / 256.0, kGrouped);
}

}  // namespace

std::span<const Binding> GeneralBindings() { return kGeneral; }

// The lambdas hold ctx by reference and read the model when the event comes, so they follow
// whichever file is open then.
void RegisterGeneralHandlers(EditContext& ctx) {
  ctx.form.On("optGearType", toolkit::Event::kClick, [&ctx](int index) {
    if (!ctx.model.EditingEnabled) return;
    ctx.model.RetractGear = index == 0 ? 256 : 0;  // "Retractable" is element 0
    RunEffects(ctx, kEnabling);
    ctx.Stored();
  });
  ctx.form.On("chkWheelSteer", toolkit::Event::kClick, [&ctx](int) {
    if (!ctx.model.EditingEnabled) return;
    // The word is 0 for a steerable nose wheel.
    ctx.model.WheelSteer = ctx.form("chkWheelSteer").Value() == 1 ? 0 : 1;
    ctx.Stored();
  });
  ctx.form.On("cboCol", toolkit::Event::kClick, [&ctx](int slot) {
    if (!ctx.model.EditingEnabled || slot < 0 || slot >= kColourSlots) return;
    const int entry = ctx.form("cboCol", slot).ListIndex();
    // With no entry selected the index is -1, and the slot keeps its word.
    if (entry < 0) return;
    // Reverses the decoding in FillColours: entry 5 becomes -4091. Entries 0 to 53 give -4096 to
    // -4043, which fit 16 bits and stay negative, the mark of a slot in use.
    ctx.model.Colours[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(entry - kColourWordBase);
    ctx.Stored();
  });
  // The flag is captured by value because the loop's variables are gone when the double-click
  // comes.
  for (const char* box : {"txtFuelTGals", "txtFuelTWeight"}) {
    const bool total = std::string_view(box) == "txtFuelTGals";
    ctx.form.On(box, toolkit::Event::kDblClick, [&ctx, total](int) { total ? UpdateFuelTotal(ctx) : UpdateFuelWeight(ctx); });
  }
}

void FillGeneralTab(FillContext& ctx, int version) {
  FillColours(ctx);
  FillGear(ctx, version);
  FillBindings(ctx, kGeneral, version);
  FillFuelWeight(ctx, version);
}

}  // namespace tavo32::tabs
