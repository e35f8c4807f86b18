// Decoder of compressed R8 files: 9-bit dictionary codes, then run-length control bytes.
#include <cstring>

#include "texture/r8_decoder.h"

#include "texture/r8_bitmap.h"
#include "texture/r8_dictionary.h"

namespace texfab {

std::size_t DecodeR8Codes(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* work) {
  r8code::Dictionary dictionary;
  std::size_t read = 0;
  int bit = 7;
  std::size_t out = 0;
  for (;;) {
    // Every code spans two bytes; running out before the end code is a failure.
    if (sourceLength < 2 || read > sourceLength - 2) return 0;
    // A 16-bit window over two bytes always holds the next 9-bit code. With bit 7 the code is the
    // window's top nine bits; each code moves one byte and one bit further. At bit 0 both bytes
    // are used up, so read moves by two: eight codes take nine bytes.
    const unsigned word = (unsigned{source[read]} << 8) | source[read + 1];
    const int code = static_cast<int>((word >> bit) & 0x1FF);
    if (bit > 0) {
      --bit;
    } else {
      bit = 7;
      ++read;
    }
    ++read;

    // Tested before IsValid, which would reject 511: the next free code never goes above it.
    if (code == r8code::kEndCode) {
      if (out >= R8Bitmap::kBufferSize) return 0;
      work[out++] = 0;
      return out;
    }
    if (!dictionary.IsValid(code)) return 0;
    // The entry Feed may make goes to the next free code, and a valid code lies below that, so the
    // entry read next is untouched.
    dictionary.Feed(code);
    const r8code::Entry& entry = dictionary[code];
    if (R8Bitmap::kBufferSize - out < entry.length) return 0;
    std::memcpy(work + out, entry.data.data(), entry.length);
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
      std::memset(pixels + written, work[read++], control);
      written += control;
    } else {
      // The low seven bits count literal bytes: 131 means that the next three bytes are copied as
      // they are.
      const std::size_t count = control - 128u;
      if (written + count > R8Bitmap::kPixelCount) return false;
      if (workLength - read < count) return false;
      std::memcpy(pixels + written, work + read, count);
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
