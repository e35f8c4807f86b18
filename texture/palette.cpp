/*
 * Keeps the built-in and current palette colours, takes in palette files and answers questions
 * about colour indices. A file goes from LoadPaletteFile through ApplyPaletteBytes to
 * SetPaletteBlock, which updates the 8-bit colours and their 6-bit copy together and then calls
 * the hook, if one is set. The index queries read only constant tables, so loading other colours
 * does not change a class or a ramp.
 */
#include "texture/palette.h"

#include <algorithm>
#include <cstring>

#include "texture/file_bytes.h"

namespace texfab {

namespace {

// Entry i is at bytes 3*i to 3*i+2, as red, green, blue. kIndexClasses and kRamps name entries by
// number, so a reordering here must be matched there.
constexpr std::uint8_t kBuiltIn[kPaletteBytes] = {
    // 0-31: grey ramp
    0, 0, 0, 8, 8, 8, 16, 16, 16, 24, 24, 24, 32, 32, 32, 40, 40, 40, 48, 48, 48, 56, 56, 56,
    65, 65, 65, 73, 73, 73, 81, 81, 81, 89, 89, 89, 97, 97, 97, 105, 105, 105, 113, 113, 113, 121, 121, 121,
    130, 130, 130, 138, 138, 138, 146, 146, 146, 154, 154, 154, 162, 162, 162, 170, 170, 170, 178, 178, 178,
    186, 186, 186, 195, 195, 195, 203, 203, 203, 211, 211, 211, 219, 219, 219, 227, 227, 227, 235, 235, 235,
    247, 247, 247, 255, 255, 255,
    // 32-43: red, 44-55: green
    21, 5, 5, 42, 10, 10, 63, 15, 15, 84, 20, 20, 105, 25, 25, 126, 30, 30, 147, 35, 35, 168, 40, 40,
    189, 45, 45, 210, 50, 50, 231, 55, 55, 252, 60, 60, 5, 21, 5, 10, 42, 10, 15, 63, 15, 20, 84, 20,
    25, 105, 25, 30, 126, 30, 35, 147, 35, 40, 168, 40, 45, 189, 45, 50, 210, 50, 55, 231, 55, 60, 252, 60,
    // 56-67: blue, 68-76: orange, 77-85: yellow
    0, 7, 23, 0, 15, 40, 0, 23, 58, 0, 40, 84, 0, 64, 104, 0, 71, 122, 0, 87, 143, 0, 99, 156,
    0, 112, 179, 0, 128, 199, 0, 143, 215, 0, 153, 230, 28, 14, 0, 56, 28, 0, 84, 42, 0, 112, 56, 0,
    140, 70, 0, 168, 84, 0, 196, 98, 0, 224, 112, 0, 252, 126, 0, 28, 28, 0, 56, 56, 0, 84, 84, 0,
    112, 112, 0, 140, 140, 0, 168, 168, 0, 196, 196, 0, 224, 224, 0, 252, 252, 0,
    // 86-94: tan, 95-103: brick, 104-112: olive
    25, 21, 16, 50, 42, 32, 75, 63, 48, 100, 84, 64, 125, 105, 80, 150, 126, 96, 175, 147, 112,
    200, 168, 128, 225, 189, 144, 28, 11, 7, 56, 22, 14, 84, 33, 21, 112, 44, 28, 140, 55, 35,
    168, 66, 42, 196, 77, 49, 224, 88, 56, 252, 99, 63, 17, 22, 9, 34, 44, 18, 51, 66, 27, 68, 88, 36,
    85, 110, 45, 102, 132, 54, 119, 154, 63, 136, 176, 72, 153, 198, 81,
    // 113-127: single colours and the fixed greys
    0, 58, 104, 0, 87, 112, 43, 112, 128, 255, 0, 0, 64, 255, 64, 0, 0, 192, 0, 105, 105,
    255, 128, 0, 255, 255, 0, 81, 81, 81, 121, 121, 121, 146, 146, 146, 170, 170, 170, 195, 195, 195,
    227, 227, 227,
    // 128-159: black (turns red at night)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 160-175: pale blue to white
    192, 192, 255, 200, 200, 255, 208, 208, 255, 216, 216, 255, 224, 224, 255, 232, 232, 255,
    240, 240, 255, 248, 248, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    // 176-183: green-grey, 184-191: grey
    16, 72, 16, 32, 80, 32, 48, 88, 48, 64, 96, 64, 80, 104, 80, 96, 112, 96, 112, 120, 112, 120, 124, 120,
    128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,
    128, 128, 128, 128, 128, 128,
    // 192-255: scenery
    33, 140, 189, 57, 132, 165, 189, 66, 66, 156, 66, 66, 132, 74, 74, 33, 82, 107, 214, 90, 82, 189, 90, 82,
    165, 90, 82, 123, 57, 49, 99, 57, 49, 107, 74, 66, 123, 90, 82, 181, 90, 66, 74, 49, 41, 189, 115, 90,
    140, 90, 49, 33, 49, 74, 181, 115, 49, 99, 66, 33, 165, 115, 66, 49, 41, 33, 165, 140, 115, 189, 165, 140,
    57, 99, 123, 181, 107, 24, 206, 123, 33, 156, 99, 33, 148, 107, 49, 107, 82, 49, 33, 33, 57, 33, 115, 165,
    214, 214, 33, 173, 173, 33, 198, 198, 41, 140, 140, 33, 115, 115, 33, 189, 189, 57, 156, 156, 49, 173, 173, 57,
    123, 123, 49, 123, 123, 66, 74, 74, 49, 123, 123, 90, 41, 41, 33, 90, 99, 57, 107, 115, 74, 123, 148, 82,
    140, 173, 99, 132, 156, 99, 49, 66, 41, 99, 165, 90, 74, 214, 74, 57, 140, 57, 74, 181, 74, 90, 198, 90,
    57, 123, 57, 49, 99, 49, 90, 165, 90, 82, 148, 82, 74, 99, 74, 57, 115, 132, 33, 99, 123, 74, 115, 132,
};

const PaletteTable kBuiltInTable = [] {
  PaletteTable t{};
  std::memcpy(t.data(), kBuiltIn, kPaletteBytes);
  return t;
}();

struct IndexClassRow {
  int first;
  int last;
  IndexKind kind;
};

// Ends are inclusive, and the rows cover 0 to 255 without gap or overlap.
constexpr IndexClassRow kIndexClasses[] = {
    {0, 115, IndexKind::Dimmed},     {116, 127, IndexKind::Fixed},  {128, 159, IndexKind::TurnsRed},
    {160, 191, IndexKind::Dimmed},   {192, 255, IndexKind::Scenery},
};

struct IndexClassNames {
  std::string_view shortName;
  std::string_view longName;
};

// Indexed by the numeric value of IndexKind, so the rows must stay in the order of its
// enumerators.
constexpr IndexClassNames kIndexClassNames[] = {
    {"Dimmed", "Dimmed at night"},
    {"Fixed", "Fixed"},
    {"Trn red", "Turns red at night"},
    {"Scenery", "Scenery palette"},
};

// Ends are inclusive. Within a ramp the built-in colours run from dark to light, so a lower index
// means darker. Indices 113 to 121, 128 to 159 and 192 to 255 are in no ramp.
constexpr ColourRamp kRamps[] = {
    {0, 31},   {32, 43},  {44, 55},   {56, 67},   {68, 76},   {77, 85},
    {86, 94},  {95, 103}, {104, 112}, {122, 127}, {160, 175}, {176, 191},
};

}  // namespace

const PaletteTable& BuiltInPalette() { return kBuiltInTable; }

PaletteStore::PaletteStore() { SetPaletteBlock(0, kPaletteEntries, nullptr); }

// The source is indexed from entry 0, not from first; null selects the built-in colours. The range
// is clipped to the table: first 250 with count 10 gives begin 250 and end 256, so six entries are
// taken from source bytes 750 to 767. An empty range returns before the hook is called.
void PaletteStore::SetPaletteBlock(int first, int count, const std::uint8_t* source) {
  const int begin = std::clamp(first, 0, kPaletteEntries);
  const int end = std::clamp(first + std::max(count, 0), begin, kPaletteEntries);
  if (begin == end) return;
  const std::uint8_t* from = source != nullptr ? source : kBuiltIn;
  for (int i = 3 * begin; i < 3 * end; ++i) {
    colours_[i] = from[i];
    // Dropping two bits maps 0-255 to 0-63: 255 becomes 63 and 130 becomes 32.
    dac_[i] = static_cast<std::uint8_t>(from[i] >> 2);
  }
  // Called once both arrays hold the new block; the pointer is to the first changed entry, not the
  // table's start.
  if (hook_) hook_(begin, end - begin, dac_.data() + 3 * begin);
}

void PaletteStore::ReprogramAll() const {
  if (hook_) hook_(0, kPaletteEntries, dac_.data());
}

PaletteFileResult ApplyPaletteBytes(PaletteStore& store, std::span<const std::uint8_t> bytes,
                                    PaletteRange range) {
  // The whole table is required even for a partial range, because SetPaletteBlock indexes it from
  // entry 0. A short input leaves the store unchanged; bytes past the table are ignored.
  if (bytes.size() < kPaletteBytes) return PaletteFileResult::CannotRead;
  store.SetPaletteBlock(PaletteRangeFirst(range), PaletteRangeCount(range), bytes.data());
  return PaletteFileResult::Done;
}

PaletteFileResult LoadPaletteFile(PaletteStore& store, const std::filesystem::path& path,
                                  PaletteRange range) {
  FileBytes file = ReadFileBytes(path, kPaletteBytes);
  if (file.status == ReadStatus::CannotOpen) return PaletteFileResult::CannotOpen;
  if (file.status == ReadStatus::ReadError) return PaletteFileResult::CannotRead;
  return ApplyPaletteBytes(store, file.bytes, range);
}

IndexKind IndexClass(int index) {
  // Keeps the low eight bits, so 256 counts as 0 and -1 as 255; the loop then always finds a row.
  const int i = index & 0xFF;
  for (const IndexClassRow& row : kIndexClasses) {
    if (i >= row.first && i <= row.last) return row.kind;
  }
  return IndexKind::Scenery;
}

std::string_view IndexClassShortName(int index) {
  return kIndexClassNames[static_cast<int>(IndexClass(index))].shortName;
}

std::string_view IndexClassLongName(int index) {
  return kIndexClassNames[static_cast<int>(IndexClass(index))].longName;
}

std::span<const ColourRamp> ColourRamps() { return kRamps; }

// An index in no ramp gets a ramp of its own, so it can be neither darkened nor lightened. Unlike
// IndexClass, this does not mask the index: 256 yields {256, 256}.
ColourRamp RampOf(int index) {
  for (const ColourRamp& ramp : kRamps) {
    if (index >= ramp.first && index <= ramp.last) return ramp;
  }
  return ColourRamp{index, index};
}

// Steps stay inside one ramp: 32 cannot be darkened, although 31 is a valid index.
bool CanDarken(int index) { return index > RampOf(index).first; }
bool CanLighten(int index) { return index < RampOf(index).last; }

}  // namespace texfab
