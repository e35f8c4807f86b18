#pragma once
// Fixed name lists the tab fillers show: flight models, engine types, the 54
// aircraft colours and the captions of the colour slots. (Version names come
// with the aircraft library: tavo32::VersionName.)

#include <array>
#include <string>
#include <string_view>

#include "aircraft/flight_models.h"

namespace tavo32::tabs {

inline constexpr int kColourCount = 54;
inline constexpr int kColourSlots = 16;
// Slots whose caption depends on the flight model; the rest keep "Colour N:".
inline constexpr int kFlightModelColourSlots = 11;
// Colour words are 0xF000 plus the colour number when the slot is in use.
inline constexpr int kColourWordBase = 4096;

// Name of flight model 0..9; empty for anything else (10 has no name).
std::string_view FlightModelName(int flight_model);

// "Reciprocating", "Turbine", "(none)"; empty for other values.
std::string_view EngineTypeName(int engine_type);

// "0 Black" .. "53 Nite.Black!": entry n names colour number n.
const std::array<std::string_view, kColourCount>& ColourNames();

// Caption of lblCol(slot), right-aligned in 12 characters. Slots 11..15, and
// every slot for a flight model without a column (10), read "Colour N:".
std::string ColourSlotCaption(int slot, int flight_model);

// Left-pads `text` with blanks to `width` characters (longer texts unchanged).
std::string RightAlign(std::string_view text, std::size_t width);

// The driver list shown by a double-click on txtSimName.
std::string SimulatorDriverList();

}  // namespace tavo32::tabs
