/*
 * Holds a 256 x 256 index texture in one heap buffer and moves it between memory and files. Loads
 * read the file whole under a size cap, then hand the bytes to a decoder; saves build the full
 * image in memory before the writer is called. Constructors report failure through a status
 * instead of throwing, so callers check Status() before touching pixels. Colour counts are a
 * snapshot taken on request, and the loaded length is what the R8 decompressor later reads as its
 * input size.
 */
#include "texture/r8_bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "texture/colour_mask.h"
#include "texture/file_bytes.h"

namespace texfab {

namespace {

std::unique_ptr<std::uint8_t[]> AllocatePixels() {
  // The trailing () zeroes the buffer, which is what makes a new texture blank; nothrow turns a
  // failed allocation into a null pointer for the constructors to test.
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[R8Bitmap::kBufferSize]());
}

}  // namespace

R8Bitmap::R8Bitmap() : pixels_(AllocatePixels()) {
  if (!pixels_) FailConstruction(LoadResult::NoMemory);
}

// The mask is linked, not copied, so it must outlive this texture too. Colour counts and loaded
// length start at zero.
R8Bitmap::R8Bitmap(const R8Bitmap& other) : pixels_(AllocatePixels()), mask_(other.mask_) {
  if (!pixels_) {
    FailConstruction(LoadResult::NoMemory);
    return;
  }
  if (other.pixels_) CopyFrom(other);
}

R8Bitmap::R8Bitmap(const std::filesystem::path& r8File) : pixels_(AllocatePixels()) {
  if (!pixels_) {
    FailConstruction(LoadResult::NoMemory);
    return;
  }
  LoadResult result = LoadR8(r8File);
  if (result != LoadResult::Done) {
    // A compressed file is refused too: only the Open command decodes. The buffer is kept (blank)
    // so that a caller that forgets to check the status cannot crash on it.
    Fill(0);
    FailConstruction(result);
  }
}

R8Bitmap::~R8Bitmap() = default;

void R8Bitmap::FailConstruction(LoadResult why) {
  status_ = 1;
  error_ = why;
}

void R8Bitmap::SetPixelMasked(int x, int y, std::uint8_t index) {
  std::uint8_t& pixel = pixels_[Offset(x, y)];
  if (mask_ == nullptr || !mask_->IsProtected(pixel)) pixel = index;
}

void R8Bitmap::CopyRowIn(int y, const std::uint8_t* source) { std::memcpy(RowAddress(y), source, kSide); }

void R8Bitmap::Fill(std::uint8_t index) { std::memset(pixels_.get(), index, kPixelCount); }

void R8Bitmap::CopyFrom(const R8Bitmap& other) {
  // memcpy must not be given overlapping buffers, hence the self test. Only pixels move: mask,
  // counts and loaded length stay as they were.
  if (&other != this) std::memcpy(pixels_.get(), other.pixels_.get(), kPixelCount);
}

void R8Bitmap::FlipHorizontal() {
  // Eight bytes at a time: the last eight of a row, byte-swapped, are its reversed first eight.
  constexpr int kWord = sizeof(std::uint64_t);
  // A separate row is needed because writing in place would overwrite bytes still to be read. At x
  // = 8, bytes 240 to 247 land reversed in 8 to 15.
  std::uint8_t reversed[kSide];
  for (int y = 0; y < kSide; ++y) {
    std::uint8_t* row = RowAddress(y);
    for (int x = 0; x < kSide; x += kWord) {
      std::uint64_t word;
      std::memcpy(&word, row + kSide - kWord - x, kWord);
      word = __builtin_bswap64(word);
      std::memcpy(reversed + x, &word, kWord);
    }
    std::memcpy(row, reversed, kSide);
  }
}

void R8Bitmap::FlipVertical() {
  std::uint8_t row[kSide];
  // Stops at half height, pairing row 0 with 255 and finally 127 with 128; going further would
  // swap the rows back.
  for (int y = 0; y < kSide / 2; ++y) {
    std::uint8_t* top = RowAddress(y);
    std::uint8_t* bottom = RowAddress(kSide - 1 - y);
    std::memcpy(row, top, kSide);
    std::memcpy(top, bottom, kSide);
    std::memcpy(bottom, row, kSide);
  }
}

void R8Bitmap::CountColours() {
  // Four partial counts: in an area of one colour, successive pixels then do not all wait for
  // the same counter.
  std::array<Histogram, 4> partial{};
  const std::uint8_t* p = pixels_.get();
  // 65 536 is a multiple of 4, so no pixels are left over.
  for (std::size_t i = 0; i < kPixelCount; i += 4) {
    ++partial[0][p[i]];
    ++partial[1][p[i + 1]];
    ++partial[2][p[i + 2]];
    ++partial[3][p[i + 3]];
  }
  for (std::size_t c = 0; c < histogram_.size(); ++c) {
    histogram_[c] = partial[0][c] + partial[1][c] + partial[2][c] + partial[3][c];
  }
}

// The length alone decides the form: 65 536 bytes are raw, 65 535 count as compressed. An empty
// input is Compressed with length 0. Too long an input is refused before pixels or loaded length
// change, and after a short one the rest of the buffer keeps its old contents.
LoadResult R8Bitmap::ReadR8Bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kPixelCount) return LoadResult::WrongFormat;
  if (!bytes.empty()) std::memcpy(pixels_.get(), bytes.data(), bytes.size());
  loadedLength_ = bytes.size();
  return bytes.size() == kPixelCount ? LoadResult::Done : LoadResult::Compressed;
}

namespace {

// Reads an R8, BMP or PCX file of at most `largest` bytes; longer files are not such a texture.
LoadResult ReadImageFile(const std::filesystem::path& path, std::size_t largest, std::vector<std::uint8_t>& bytes) {
  FileBytes file = ReadFileBytes(path, largest);
  switch (file.status) {
    case ReadStatus::CannotOpen: return LoadResult::CannotOpen;
    case ReadStatus::ReadError: return LoadResult::CannotRead;
    case ReadStatus::Ok: break;
  }
  // The bytes are handed over only on Done, so a file over the cap never reaches a decoder.
  if (file.longer) return LoadResult::WrongFormat;
  bytes = std::move(file.bytes);
  return LoadResult::Done;
}

LoadResult Written(const WriteOutcome& outcome, WriteOutcome* detail) {
  return ResultOfWrite(outcome, kLoadResultOfWrite, detail);
}

}  // namespace

LoadResult R8Bitmap::LoadR8(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (LoadResult read = ReadImageFile(path, kPixelCount, bytes); read != LoadResult::Done) return read;
  return ReadR8Bytes(bytes);
}

LoadResult R8Bitmap::SaveR8(const std::filesystem::path& path, const WriteOptions& options, WriteOutcome* detail) const {
  // Pixels() leaves out the spare byte, so the file has exactly the length that ReadR8Bytes takes
  // as raw.
  return Written(WriteFileSafely(path, Pixels(), options), detail);
}

LoadResult R8Bitmap::SaveBMP(const std::filesystem::path& path, const PaletteTable& palette,
                             const WriteOptions& options, WriteOutcome* detail) const {
  return Written(WriteFileSafely(path, EncodeBMP(palette), options), detail);
}

LoadResult R8Bitmap::SavePCX(const std::filesystem::path& path, const PaletteTable& palette,
                             const WriteOptions& options, WriteOutcome* detail) const {
  return Written(WriteFileSafely(path, EncodePCX(palette), options), detail);
}

LoadResult R8Bitmap::LoadBMP(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (LoadResult read = ReadImageFile(path, kLargestBmpFile, bytes); read != LoadResult::Done) return read;
  return DecodeBMP(bytes);
}

LoadResult R8Bitmap::LoadPCX(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (LoadResult read = ReadImageFile(path, kLargestPcxFile, bytes); read != LoadResult::Done) return read;
  return DecodePCX(bytes);
}

}  // namespace texfab
