#pragma once
// The ten flight models (FlightModel 0 to 9) in one table: the name the Description tab
// shows and which engine template and records a file of each carries. The FS6 writer, the
// tab fillers and the report all read it here.

#include <string_view>

namespace tavo32 {

inline constexpr int kFlightModelCount = 10;

struct FlightModelInfo {
  std::string_view name;
  bool piston;     // the reciprocating-engine template (FS6 records 0x0500 to 0x0504)
  bool turbine;    // the turbine template (FS6 records 0x0600 to 0x0606)
  bool autopilot;  // the autopilot records 0x1200 to 0x1202 and the report's Section 12
  bool table0472;  // FS6 record 0x0472
};

// name, piston, turbine, autopilot, table 0472
inline constexpr FlightModelInfo kFlightModels[kFlightModelCount] = {
    {"SmallProp (Cessna)", true, false, true, false},
    {"Glider", false, false, false, false},
    {"BizJet (Learjet)", false, true, true, false},
    {"Biplane (Camel)", true, false, false, false},
    {"Exp.SmallProp", true, false, true, false},
    {"BigJet (B-737)", false, true, true, false},
    {"Exp.Glider", false, false, true, false},
    {"Fighter Jet", false, true, true, false},
    {"BigProp (DC-3)", true, false, true, false},
    {"FuelInj (Extra300)", true, false, false, true},
};

// The entry of flight model 0 to 9; nullptr for any other value (kFlightModelNone among them).
constexpr const FlightModelInfo* FindFlightModel(int flightModel) {
  return flightModel >= 0 && flightModel < kFlightModelCount ? &kFlightModels[flightModel] : nullptr;
}

constexpr bool IsPistonModel(int flightModel) {
  const FlightModelInfo* info = FindFlightModel(flightModel);
  return info != nullptr && info->piston;
}
constexpr bool IsTurbineModel(int flightModel) {
  const FlightModelInfo* info = FindFlightModel(flightModel);
  return info != nullptr && info->turbine;
}
// A value that names no flight model keeps the autopilot records.
constexpr bool HasAutopilotRecords(int flightModel) {
  const FlightModelInfo* info = FindFlightModel(flightModel);
  return info == nullptr || info->autopilot;
}
constexpr bool HasTable0472(int flightModel) {
  const FlightModelInfo* info = FindFlightModel(flightModel);
  return info != nullptr && info->table0472;
}

}  // namespace tavo32
