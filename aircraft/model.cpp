/*
 * Resets, derives and looks up values of the shared aircraft model; the flight-model rule reads
 * panel code, engine count and stability fields, so load those first.
 */
#include "aircraft/model.h"

namespace tavo32 {

void AircraftModel::ClearForOpen() {
  CraftNameF6.clear();
  DescriptionF6.clear();
  SimNameF6.clear();
  for (auto& line : PerfSpecLines) line.assign(40, ' ');
  // No FSFS file carries these, yet the report prints them for FSFS files too:
  // they must not show a previous aircraft's values.
  PanelCode = 0;
  Winglets = 0;
  PropTypeF6 = 0;
}

void AircraftModel::RecomputeFuelTotals() {
  // Capacities are unsigned words: a stored -25536 counts as 40000, and two of those add up to
  // 80000.
  FuelMainTotal = WordToUnsigned(TankCap[0]) + WordToUnsigned(TankCap[1]);
  FuelAuxTotal = WordToUnsigned(TankCap[2]) + WordToUnsigned(TankCap[3]);
  FuelTotal = FuelMainTotal + FuelAuxTotal;
}

int FlightModelFor(const AircraftModel& model) {
  const int p = model.PanelCode;
  const int n = model.NumEngines;
  int result = 0;
  if (p - n >= 60) {
    if (p > 72) return kFlightModelNone;
    const double t = (p - n) / 4.0 - 15.0;
    // Panel code 66 with two engines gives 64 / 4.0 - 15 = 1, hence 2; a difference of 61 gives
    // 0.25, hence 5.
    result = t <= 0 ? 0 : t == 1.0 ? 2 : 5;
  } else {
    if (p > 53 || p < 48) return kFlightModelNone;
    result = p - 48;
  }
  // Panel code 52 leaves here as 9, because 4 is a result of the yaw test below.
  if (result == 4) return 9;
  if (result == 0) {
    const int yaw = model.YawStabComp[2];
    if (yaw == -30) return 6;
    if (yaw != -109) return 4;
    return model.PitchStabComp == -150 ? 8 : 0;
  }
  if (result == 2) return model.AutoPilotTable[0] == 200 ? 7 : 2;
  return result;
}

// The reference points into the model and must not outlive it.
const std::string& CraftNameOf(const AircraftModel& model, int version) {
  return HasFs6Records(version) ? model.CraftNameF6 : model.CraftName;
}

int AircraftModel::DeriveFlightModel() {
  FlightModel = FlightModelFor(*this);
  return FlightModel;
}

std::string FitFixedText(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace tavo32
