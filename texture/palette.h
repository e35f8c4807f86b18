#pragma once
// The 256-colour palette: an 8-bit copy (what exported files carry) and the derived 6-bit DAC copy
// (what the colour registers take), kept in step by SetPaletteBlock. Also the fixed knowledge about
// indices: their night-time class and the brightness ramps used to darken and lighten.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace texfab {

constexpr int kPaletteEntries = 256;
constexpr int kPaletteBytes = 768;
using PaletteTable = std::array<std::uint8_t, kPaletteBytes>;  // (R, G, B) per index

// The simulator's own palette, 8-bit values.
const PaletteTable& BuiltInPalette();

class PaletteStore {
 public:
  // Called after every block change with the block's 6-bit values (3 * count bytes, R G B per entry).
  using BlockChangedHook = std::function<void(int first, int count, const std::uint8_t* dac)>;

  PaletteStore();  // starts as the built-in palette

  // Copies entries first..first+count-1 from source (a 768-byte table indexed like the palette;
  // nullptr means the built-in palette) into the 8-bit copy, derives the DAC copy for them and calls
  // the hook. The block is clipped to 0..255.
  void SetPaletteBlock(int first, int count, const std::uint8_t* source);

  // Calls the hook for all 256 entries (after (re-)entering graphics mode).
  void ReprogramAll() const;

  void SetBlockChangedHook(BlockChangedHook hook) { hook_ = std::move(hook); }

  const PaletteTable& Colours() const { return colours_; }  // 8-bit copy
  const PaletteTable& Dac() const { return dac_; }          // 6-bit copy

 private:
  PaletteTable colours_{};
  PaletteTable dac_{};
  BlockChangedHook hook_;
};

enum class PaletteRange { Basic, Scenery };  // entries 0-191 / 192-255
constexpr int PaletteRangeFirst(PaletteRange r) { return r == PaletteRange::Basic ? 0 : 192; }
constexpr int PaletteRangeCount(PaletteRange r) { return r == PaletteRange::Basic ? 192 : 64; }

enum class PaletteFileResult { Done = 0, CannotOpen = 2, CannotRead = 3 };

// Reads a palette file (at least 768 bytes; the rest is ignored) and takes the range's entries from
// it. The store is unchanged on failure.
PaletteFileResult LoadPaletteFile(PaletteStore& store, const std::filesystem::path& path,
                                  PaletteRange range);
// The same on bytes already in memory.
PaletteFileResult ApplyPaletteBytes(PaletteStore& store, std::span<const std::uint8_t> bytes,
                                    PaletteRange range);

// How the simulator treats an index at night.
enum class IndexKind { Dimmed, Fixed, TurnsRed, Scenery };
IndexKind IndexClass(int index);
std::string_view IndexClassShortName(int index);  // "Dimmed", "Fixed", "Trn red", "Scenery"
std::string_view IndexClassLongName(int index);   // "Dimmed at night", ... "Scenery palette"

// A run of indices ordered from dark to light. Indices outside the twelve ramps are ramps of their own.
struct ColourRamp {
  int first;
  int last;
};
std::span<const ColourRamp> ColourRamps();  // the twelve ramps
ColourRamp RampOf(int index);               // the ramp holding index (a one-index ramp outside them)
bool CanDarken(int index);                  // in a ramp and not its first entry; darker is index - 1
bool CanLighten(int index);                 // in a ramp and not its last entry; lighter is index + 1

}  // namespace texfab
