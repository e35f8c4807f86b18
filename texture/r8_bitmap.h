#pragma once
// One 256 x 256 texture of palette indices, with the R8, BMP and PCX readers and writers.
// File functions take host paths; every format is decoded from and encoded to a memory buffer, and
// the file functions only read the file once or write it whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "texture/file_writer.h"
#include "texture/load_result.h"
#include "texture/palette.h"

namespace texfab {

// A texture, picture or mask write in the codes of LoadResult: Done, CannotOpen, CannotWrite.
inline constexpr WriteResults<LoadResult> kLoadResultOfWrite{LoadResult::Done, LoadResult::CannotOpen,
                                                             LoadResult::CannotWrite};

class ColourMask;

class R8Bitmap {
 public:
  static constexpr int kSide = 256;
  static constexpr std::size_t kPixelCount = 65536;
  static constexpr std::size_t kBufferSize = kPixelCount + 1;  // one spare byte for the decoder
  using Histogram = std::array<std::uint32_t, 256>;

  R8Bitmap();                                                // blank: every pixel index 0
  R8Bitmap(const R8Bitmap& other);                           // copy of other's pixels
  explicit R8Bitmap(const std::filesystem::path& r8File);    // LoadR8; anything but Done fails
  R8Bitmap& operator=(const R8Bitmap&) = delete;             // use CopyFrom
  ~R8Bitmap();

  // 0 = usable, 1 = construction failed; Error() then says why.
  std::int16_t Status() const { return status_; }
  LoadResult Error() const { return error_; }

  // Coordinates wrap modulo 256.
  std::uint8_t GetPixel(int x, int y) const { return pixels_[Offset(x, y)]; }
  void SetPixel(int x, int y, std::uint8_t index) { pixels_[Offset(x, y)] = index; }
  // Writes unless the linked mask protects the colour the pixel holds now.
  void SetPixelMasked(int x, int y, std::uint8_t index);

  std::uint8_t* RowAddress(int y) { return pixels_.get() + Offset(0, y); }
  const std::uint8_t* RowAddress(int y) const { return pixels_.get() + Offset(0, y); }
  void CopyRowIn(int y, const std::uint8_t* source);  // 256 bytes
  void Fill(std::uint8_t index);
  void CopyFrom(const R8Bitmap& other);
  void FlipHorizontal();
  void FlipVertical();

  // Pixel counts per index (32-bit: a texture of one colour has 65 536 pixels of it).
  void CountColours();
  const Histogram& ColourCounts() const { return histogram_; }

  void LinkMask(const ColourMask* mask) { mask_ = mask; }
  const ColourMask* Mask() const { return mask_; }

  // The whole 65 537-byte buffer (pixels plus the spare byte), for the decoder.
  std::uint8_t* Buffer() { return pixels_.get(); }
  const std::uint8_t* Buffer() const { return pixels_.get(); }
  std::span<const std::uint8_t> Pixels() const { return {pixels_.get(), kPixelCount}; }

  // --- R8 ---
  // Done for a raw file; Compressed when a shorter file's bytes were placed at the start of the
  // buffer (LoadedLength() of them) and must be decoded with DecompressR8; WrongFormat when longer.
  LoadResult LoadR8(const std::filesystem::path& path);
  LoadResult ReadR8Bytes(std::span<const std::uint8_t> bytes);
  std::size_t LoadedLength() const { return loadedLength_; }
  // The file writers (through WriteFileSafely): Done, CannotOpen (refused or not created) or
  // CannotWrite; `detail`, when given, receives the writer's outcome for the message.
  // Writes the raw form.
  LoadResult SaveR8(const std::filesystem::path& path, const WriteOptions& options = {},
                    WriteOutcome* detail = nullptr) const;

  // --- BMP (256 x 256, 8 bits per pixel; the file's own colour table is ignored on reading) ---
  // The largest BMP of such an image: the longest info header and a full colour table.
  static constexpr std::size_t kLargestBmpFile = 14 + 124 + 1024 + kPixelCount;
  LoadResult SaveBMP(const std::filesystem::path& path, const PaletteTable& palette,
                     const WriteOptions& options = {}, WriteOutcome* detail = nullptr) const;
  std::vector<std::uint8_t> EncodeBMP(const PaletteTable& palette) const;
  LoadResult LoadBMP(const std::filesystem::path& path);
  LoadResult DecodeBMP(std::span<const std::uint8_t> file);

  // --- PCX (256 x 256, 8 bits per pixel, run-length; trailing palette written, ignored on reading) ---
  // The largest PCX of such an image: a run marker before every pixel, and the palette.
  static constexpr std::size_t kLargestPcxFile = 128 + 2 * kPixelCount + 1 + 768;
  LoadResult SavePCX(const std::filesystem::path& path, const PaletteTable& palette,
                     const WriteOptions& options = {}, WriteOutcome* detail = nullptr) const;
  std::vector<std::uint8_t> EncodePCX(const PaletteTable& palette) const;
  LoadResult LoadPCX(const std::filesystem::path& path);
  LoadResult DecodePCX(std::span<const std::uint8_t> file);

 private:
  static std::size_t Offset(int x, int y) {
    return (static_cast<std::size_t>(y & 0xFF) << 8) | static_cast<std::size_t>(x & 0xFF);
  }
  void FailConstruction(LoadResult why);

  std::unique_ptr<std::uint8_t[]> pixels_;
  Histogram histogram_{};
  const ColourMask* mask_ = nullptr;
  std::size_t loadedLength_ = 0;
  std::int16_t status_ = 0;
  LoadResult error_ = LoadResult::Done;
};

// Decodes the compressed R8 bytes at the start of source (sourceLength of them) into 65 536 pixels,
// using work (65 537 bytes) for the intermediate stage; the pixels end up in source. Returns 1 on
// success, 0 on failure. Both buffers must be kBufferSize bytes.
int DecompressR8(std::uint8_t* source, std::size_t sourceLength, std::uint8_t* work);
// The texture form: source holds what LoadR8 placed in it, work is the scratch texture.
int DecompressR8(R8Bitmap& source, R8Bitmap& work);

}  // namespace texfab
