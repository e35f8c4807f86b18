/*
 * Holds the fixed texts the tabs show and looks them up by number. The numbers come from aircraft
 * files, so the lookups that take one answer an unknown number with an empty name or a generic
 * caption instead of reading past a table. Names are handed out as views into constant tables,
 * while captions are built as new strings because they are padded.
 */
#include "editor/tabs/lookup_tables.h"

namespace tavo32::tabs {
namespace {

constexpr std::array<std::string_view, 3> kEngineTypeNames = {"Reciprocating", "Turbine", "(none)"};

// The position is the colour number, and the colour lists use it as their entry index. The bare
// numbers 21 to 31 hold their places: dropping one would shift every later colour.
constexpr std::array<std::string_view, kColourCount> kColourNames = {
    "0 Black",        "1 Charcoal",    "2 Grey",        "3 Silver",      "4 White",
    "5 Red",          "6 L.Green",     "7 L.Blue",      "8 Orange",      "9 Yellow",
    "10 Brown",       "11 Beige",      "12 Dk.Red",     "13 OliveGreen", "14 --",
    "15 Nite.Red",    "16 Nite.Green", "17 Nite.Blue",  "18 Nite.Cyan",  "19 Nite.Orange",
    "20 Nite.Yellow", "21",            "22",            "23",            "24",
    "25",             "26",            "27",            "28",            "29",
    "30",             "31",            "32 V.Dk.Red",   "33 Green",      "34 Navy",
    "35 Dk.Red",      "36 Olive",      "37 Chocolate",  "38 Coffee",     "39 Dk.Red",
    "40 Dk.Green",    "41 Mid.Red",    "42 Mid.Green",  "43 Mid.Blue",   "44 Dk.Orange",
    "45 Dk.Yellow",   "46 Dk.Brown",   "47 Stone",      "48 Dk.Red",     "49 Dk.Green",
    "50 Nite.Silver", "51 Nite.Grey",  "52 Nite.White", "53 Nite.Black!",
};

// Rows are slots 0..10, columns flight models 0..9; nullptr stands for the
// slot's generic "Colour N:" caption.
using SlotRow = std::array<const char*, kFlightModelCount>;
constexpr const char* G = nullptr;
constexpr std::array<SlotRow, kFlightModelColourSlots> kSlotCaptions = {{
    {"Upper Body:", "U.Body,Wing:", "Body:", "Body, Wings:", G, "Body:", G, G, G, "Body:"},
    {"Main Wing:", "Lower Body:", "Horiz Wings:", "Upper Cowl:", G, "Wings:", G, G, G, "Engine Cowl:"},
    {"L.Body,Tail:", G, "Nose Cone:", "L.Cowl,Hubs:", G, "Nose Cone:", G, G, G, "Wing,Elev:"},
    {G, G, "Pinstripe:", G, G, "? :", G, G, G, "Hstab,Ruddr:"},
    {G, G, "Tank Fins:", G, G, "Wing Fins:", G, G, G, "WheelCovers:"},
    {G, G, G, G, G, "WheelStruts:", G, G, G, "? :"},
    {G, G, G, G, G, "Wheels:", G, G, G, "Propeller:"},
    {G, G, G, G, G, "Tail:", G, G, G, "? :"},
    {G, G, G, G, G, "Engines:", G, G, G, "? :"},
    {G, G, G, G, G, "? :", G, G, G, "? :"},
    {G, G, G, G, G, "? :", G, G, G, "Canopy:"},
}};

// The longest captions in the table, such as "Horiz Wings:", have exactly 12 characters, so they
// get no padding.
constexpr std::size_t kSlotCaptionWidth = 12;

}  // namespace

std::string_view FlightModelName(int flight_model) {
  const FlightModelInfo* info = FindFlightModel(flight_model);
  return info != nullptr ? info->name : std::string_view();
}

std::string_view EngineTypeName(int engine_type) {
  // The range is tested while the number is still signed; cast first, -1 would become a huge
  // index.
  if (engine_type < 0 || engine_type >= static_cast<int>(kEngineTypeNames.size())) return {};
  return kEngineTypeNames[static_cast<std::size_t>(engine_type)];
}

const std::array<std::string_view, kColourCount>& ColourNames() { return kColourNames; }

std::string RightAlign(std::string_view text, std::size_t width) {
  // This also keeps the subtraction below from wrapping round, as both sizes are unsigned.
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

// Slot 1 of flight model 5 gives "Wings:" after six blanks. Slot 2 of model 1 has a null entry and
// gives "Colour 3:" after three, since slots count from 0 but are shown from 1.
std::string ColourSlotCaption(int slot, int flight_model) {
  const char* caption = nullptr;
  if (slot >= 0 && slot < kFlightModelColourSlots && flight_model >= 0 && flight_model < kFlightModelCount) {
    caption = kSlotCaptions[static_cast<std::size_t>(slot)][static_cast<std::size_t>(flight_model)];
  }
  if (caption != nullptr) return RightAlign(caption, kSlotCaptionWidth);
  return RightAlign("Colour " + std::to_string(slot + 1) + ":", kSlotCaptionWidth);
}

std::string SimulatorDriverList() {
  // Lines end in a carriage return alone, the last one included.
  return "SIM001.FSO  is the driver used by FS5.0\r"
         "SIM002.FSO  is the driver used by FS5.0a and FS5.1\r"
         "Sim1        is the driver used by FS6.0 (FS95)\r"
         "SIMFSFS.FSO is the driver used by FSFS for FS5\r";
}

}  // namespace tavo32::tabs
