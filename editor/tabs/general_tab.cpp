#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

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

void FillColours(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  for (int slot = 0; slot < kFlightModelColourSlots; ++slot) {
    ctx.Caption(Element("lblCol", slot), ColourSlotCaption(slot, m.FlightModel));
  }
  for (int slot = 0; slot < kColourSlots; ++slot) {
    toolkit::Control& list = ctx.At(Element("cboCol", slot));
    BuildColourList(list);
    list.SetListIndex(-1);
  }
  for (int slot = 0; slot < kColourSlots; ++slot) {
    const int word = m.Colours[static_cast<std::size_t>(slot)];
    if (word >= 0) continue;  // slot not in use: hidden by the visibility rules
    // Words from -4096 to -4043 name colours 0..53. Everything else negative
    // (a number past the list, or below the base) leaves the slot unselected.
    const int colour = word + kColourWordBase;
    if (colour >= 0 && colour < kColourCount) {
      ctx.At(Element("cboCol", slot)).SetListIndex(colour);
    } else {
      ctx.Boxes().ShowDataErrorBox(InvalidColourMessage(slot, colour));
    }
  }
}

}  // namespace

void FillGeneralTab(FillContext& ctx, int version) {
  AircraftModel& m = ctx.Model();
  const bool fsfs = version == kVersionFsfs;
  const bool fs6 = version == kVersionFs6;

  FillColours(ctx);

  for (int i = 0; i < 3; ++i) {
    ctx.Number(Element("txtPilotLoc", i), m.PilotLoc[static_cast<std::size_t>(i)] / 6.5, kGrouped);
  }

  ctx.At(Element("optGearType", m.RetractGear > 255 ? 0 : 1)).SetValue(1);

  if (fs6) {
    ctx.At("chkWheelSteer").SetValue(m.WheelSteer == 0 ? 1 : 0);
    ctx.Check("chkWheelBrake", m.WheelBrake);
  }

  for (int i = 0; i < 4; ++i) {
    ctx.Number(Element("txtTankCap", i), WordToUnsigned(m.TankCap[static_cast<std::size_t>(i)]), kGrouped);
  }
  ctx.Number("txtFuelTGals", m.FuelTotal, kGrouped);

  if (!fsfs) {
    ctx.Number("txtFuelDen", m.FuelDensity / 256.0, kGrouped1or2);
    ctx.Number("txtFuelTWeight", static_cast<double>(m.FuelTotal) * m.FuelDensity / 256.0, kGrouped);
  }

  FillElements(ctx, "txtFuelMainLoc", m.FuelMainLoc, kGrouped);
  FillElements(ctx, "txtFuelAuxLoc", m.FuelAuxLoc, kGrouped);
  FillElements(ctx, "txtRGear", m.MainGearLoc, kGrouped);
  FillElements(ctx, "txtCGear", m.CentreGearLoc, kGrouped);
  FillElements(ctx, "txtTailScrape", m.TailScrapeLoc, kGrouped);
  FillElements(ctx, "txtNoseScrape", m.NoseScrapeLoc, kGrouped);
  FillElements(ctx, "txtWingScrape", m.WingScrapeLoc, kGrouped);
}

}  // namespace tavo32::tabs
