#pragma once
// Mapping true-colour pictures onto the 256-colour palette: each pixel becomes the palette index
// whose colour is nearest in the Oklab colour space (distances there follow what the eye sees),
// optionally with Floyd-Steinberg error diffusion (of light and of Oklab's colour axes), and only
// among the indices the caller allows. (How good a mapping is: colour_difference.h.)
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texture/palette.h"

namespace texfab {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Oklab {
  float L = 0, a = 0, b = 0;
};

struct LinearRgb {
  float r = 0, g = 0, b = 0;
};

// sRGB 8-bit values and linear light (0..1), both ways; the way back rounds and clamps.
float SrgbToLinear(std::uint8_t value);
std::uint8_t LinearToSrgb(float value);
LinearRgb ToLinear(Rgb c);
Oklab ToOklab(LinearRgb c);
Oklab ToOklab(Rgb c);
// ToOklab of each colour, into labs (of the same size).
void ToOklab(std::span<const Rgb> colours, std::span<Oklab> labs);
// Distance in Oklab, scaled by 100 so that 1 is about the smallest difference one can see.
float ColourDifference(Oklab x, Oklab y);

using IndexSet = std::bitset<kPaletteEntries>;

// The indices of the classes named in a comma-separated list of "dimmed", "fixed", "red" and
// "scenery"; nothing (and why in error) for an unknown or empty name.
std::optional<IndexSet> ParseIndexClasses(std::string_view list, std::string& error);

class PaletteMapper {
 public:
  // allowed must hold at least one index.
  PaletteMapper(const PaletteTable& palette, const IndexSet& allowed);
  ~PaletteMapper();
  PaletteMapper(const PaletteMapper&) = delete;
  PaletteMapper& operator=(const PaletteMapper&) = delete;

  // The allowed index nearest to c in Oklab; of equally near ones the lowest.
  std::uint8_t Nearest(Rgb c);

  // Every pixel to its nearest allowed index (each distinct colour looked up once per mapper).
  void Map(std::span<const Rgb> pixels, std::span<std::uint8_t> indices);
  // The same for a palette picture (sourceIndices into sourcePalette): an index whose colour is
  // exactly the target palette's at that index, and that is allowed, is kept as it stands.
  void MapIndexed(std::span<const std::uint8_t> sourceIndices, const PaletteTable& sourcePalette,
                  std::span<std::uint8_t> indices);
  // With Floyd-Steinberg error diffusion, serpentine rows, of the errors in light (L cubed) and in
  // Oklab's a and b, each pixel's error passed on in full up to a bound.
  void MapDithered(std::span<const Rgb> pixels, int width, std::span<std::uint8_t> indices);
  // A picture for MapDitheredTogether: its pixels and where their indices go.
  struct DitherPicture {
    std::span<const Rgb> pixels;
    std::span<std::uint8_t> indices;
  };
  // MapDithered of each picture, all of one width. Each pixel waits for the one before it, so a
  // picture alone leaves the processor idle most of the time; pictures of one size are stepped
  // through up to kDitherLanes at a time together, pixel by pixel, which overlaps their work.
  // Each comes out exactly as MapDithered alone makes it.
  void MapDitheredTogether(std::span<const DitherPicture> pictures, int width);
  static constexpr int kDitherLanes = 4;

 private:
  // The allowed entries in Oklab, in index order.
  struct Candidates {
    std::array<float, kPaletteEntries> L{}, a{}, b{};
    std::array<std::uint8_t, kPaletteEntries> index{};
    std::array<float, kPaletteEntries> light{};  // L cubed
    int count = 0;
  };
  struct Cell {
    std::uint32_t first = 0;  // into cellPool_, a multiple of kGroup
    std::uint16_t count = 0;  // 0: not worked out yet
  };
  // A cell's candidates in Oklab, kGroup at a time, axis by axis for the search; the places past a
  // cell's count hold a point too far away to be nearest.
  static constexpr int kGroup = 8;
  struct PointGroup {
    alignas(16) float L[kGroup];  // for SSE loads; malloc's alignment
    float a[kGroup], b[kGroup];
  };
  // A table of trivial entries that starts as zero bytes, with its memory taken from the system
  // only where it is used (a mapper's tables are large; one picture touches a few of their pages).
  template <typename T>
  class ZeroedTable {
   public:
    explicit ZeroedTable(std::size_t size = 0);
    T& operator[](std::size_t i) { return data_.get()[i]; }
    bool empty() const { return data_ == nullptr; }

   private:
    struct Free {
      void operator()(T* p) const;
    };
    std::unique_ptr<T, Free> data_;
  };
  // A list of trivial entries that grows at its end. Large blocks grow by moving their pages
  // (realloc remaps them), not by copying into fresh ones, so each page is touched once.
  template <typename T>
  class GrowingList {
   public:
    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    void push_back(const T& value) {
      if (size_ == capacity_) [[unlikely]] Grow();
      data_[size_++] = value;
    }
    GrowingList() = default;
    GrowingList(const GrowingList&) = delete;
    GrowingList& operator=(const GrowingList&) = delete;
    ~GrowingList() { std::free(data_); }

   private:
    void Grow();
    T* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
  };
  Cell EveryEntry() const;  // the list of every allowed entry
  // Appends a cell of these candidate positions (in index order) to the pool.
  Cell AddCell(const std::uint8_t* positions, int count);
  // Works out into cell which entries of the list from can be nearest to some point of the Oklab
  // box lo..hi (L, a, b).
  void Narrow(const float (&lo)[3], const float (&hi)[3], const Cell& from, Cell& cell);
  Cell LabCellOf(Oklab c);  // EveryEntry off the grid
  void FillLabCell(const int (&at)[3], Cell& cell);
  // The position (into the candidates) of the cell's entry nearest to lab.
  int NearestInCell(const Cell& cell, Oklab lab) const;
  // The pool place (into cellPool_) of that entry, for a cell of any length.
  std::uint32_t NearestPlaceInLongCell(const Cell& cell, Oklab lab) const;

  // The dithering's own tables (colour_dither.cpp), made on the first dithered picture.
  struct Dithering;
  struct DitheringFree {
    void operator()(Dithering* d) const;
  };
  Dithering& DitheringTables();
  template <int Lanes>
  void DitherLanes(const DitherPicture* pictures, std::size_t width, std::size_t height);

  PaletteTable palette_;
  IndexSet allowed_;
  std::unique_ptr<Candidates> candidates_;
  // Cells of Oklab, each with the few allowed entries that can be nearest to some colour in it,
  // worked out when first met (from the candidates of its block of cells): a colour is compared
  // with those only. The grid reaches past the sRGB cube, as far as a dithered pixel's wanted
  // colour can go.
  ZeroedTable<Cell> labBlocks_, labCells_;
  GrowingList<std::uint8_t> cellPool_;  // candidate positions, in index order
  GrowingList<PointGroup> cellPoints_;  // the colour of each, kGroup to an element
  // The index each exact colour Map has met became, stored as index ^ neverNearest_ so that 0
  // means not met; the mapping is a function of the colour alone, so it serves every picture.
  // See kCellColours. A block is one cache line.
  ZeroedTable<std::uint32_t> knownBlocks_;
  ZeroedTable<std::uint8_t> known_;  // room for every cell's block; only used ones are touched
  std::size_t knownUsed_;
  std::size_t knownReady_ = 0;  // how far its pages are mapped
  void PrepareKnown(std::size_t used);
  // An index no colour maps to (one not allowed, or a repeated colour's), if the palette has one:
  // else a colour mapped to it is worked out again each time it is met.
  std::uint8_t neverNearest_ = 0;
  // Map's run of pixels: the mark stored for a colour met in it but not yet worked out (0 if the
  // palette spares no second index), its new colours with their places, Oklab and cells, and the
  // pixels that wait for them.
  static constexpr std::size_t kRun = 4096;
  std::uint8_t waiting_ = 0;
  struct WaitingPixel {
    std::uint32_t pixel, place;
  };
  std::vector<Rgb> newColours_;
  std::vector<std::uint32_t> newPlaces_;
  std::vector<Oklab> newLabs_;
  std::vector<Cell> newCells_;
  std::vector<WaitingPixel> waitingPixels_;
  std::unique_ptr<Dithering, DitheringFree> dithering_;
};

}  // namespace texfab
