// Decoder of compressed R8 files: 9-bit dictionary codes, then run-length control bytes.
#include <cstdint>
#include <cstring>

#include "texture/r8_decoder.h"

#include "texture/r8_bitmap.h"
#include "texture/r8_dictionary.h"

namespace texfab {

namespace {

// Short copies and fills (runs, literal blocks and entries are at most 127 bytes) in a few
// overlapping word moves that stay inside [0, n): a call to memset or memcpy, or a rep stos, costs
// more than the bytes themselves at these sizes.
template <typename Word>
void MoveOverlapping(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  Word w;
  for (std::size_t i = 0; i + sizeof(Word) < n; i += sizeof(Word)) {
    std::memcpy(&w, from + i, sizeof w);
    std::memcpy(to + i, &w, sizeof w);
  }
  std::memcpy(&w, from + n - sizeof w, sizeof w);
  std::memcpy(to + n - sizeof w, &w, sizeof w);
}

inline void CopyShort(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  if (n >= 8) {
    MoveOverlapping<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    MoveOverlapping<std::uint32_t>(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

inline void FillShort(std::uint8_t* to, std::uint8_t value, std::size_t n) {
  if (n >= 8) {
    const std::uint64_t pattern = value * 0x0101010101010101u;
    for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, &pattern, 8);
    std::memcpy(to + n - 8, &pattern, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = value;
  }
}

}  // namespace

std::size_t DecodeR8Codes(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* work) {
  r8code::Dictionary dictionary;
  std::size_t read = 0;
  int bit = 7;
  std::size_t out = 0;
  for (;;) {
    // Every code spans two bytes; running out before the end code is a failure.
    if (sourceLength < 2 || read > sourceLength - 2) return 0;
    const unsigned word = (unsigned{source[read]} << 8) | source[read + 1];
    const int code = static_cast<int>((word >> bit) & 0x1FF);
    if (bit > 0) {
      --bit;
    } else {
      bit = 7;
      ++read;
    }
    ++read;

    if (code == r8code::kEndCode) {
      if (out >= R8Bitmap::kBufferSize) return 0;
      work[out++] = 0;
      return out;
    }
    if (!dictionary.IsValid(code)) return 0;
    dictionary.Feed(code);
    const r8code::Entry& entry = dictionary[code];
    if (R8Bitmap::kBufferSize - out < entry.length) return 0;
    if (R8Bitmap::kBufferSize - out >= entry.data.size()) {  // the whole entry, whatever its length
      std::memcpy(work + out, entry.data.data(), entry.data.size());
    } else {
      CopyShort(work + out, entry.data.data(), entry.length);
    }
    out += entry.length;
  }
}

bool DecodeR8Runs(const std::uint8_t* work, std::size_t workLength, std::uint8_t* pixels) {
  std::size_t read = 0;
  std::size_t written = 0;
  while (read < workLength) {
    const std::uint8_t control = work[read++];
    if (control == 0) return true;
    if (control < 128) {
      if (written + control > R8Bitmap::kPixelCount) return false;
      if (read >= workLength) return false;
      FillShort(pixels + written, work[read++], control);
      written += control;
    } else {
      const std::size_t count = control - 128u;
      if (written + count > R8Bitmap::kPixelCount) return false;
      if (workLength - read < count) return false;
      CopyShort(pixels + written, work + read, count);
      read += count;
      written += count;
    }
  }
  return true;
}

int DecompressR8(std::uint8_t* source, std::size_t sourceLength, std::uint8_t* work) {
  if (sourceLength > R8Bitmap::kPixelCount) return 0;
  const std::size_t workLength = DecodeR8Codes(source, sourceLength, work);
  if (workLength == 0) return 0;
  // Stage 2 may overwrite source because stage 1 has finished reading it and left all it needs in
  // work.
  return DecodeR8Runs(work, workLength, source) ? 1 : 0;
}

int DecompressR8(R8Bitmap& source, R8Bitmap& work) {
  // The two stages need separate buffers: with one bitmap, stage 1 would write over codes it has
  // yet to read.
  if (&source == &work) return 0;
  return DecompressR8(source.Buffer(), source.LoadedLength(), work.Buffer());
}

}  // namespace texfab
