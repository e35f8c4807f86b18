/*
 * Builds a compressed R8 stream by undoing the decoder's stages in reverse order: pixels become
 * run-length bytes, those become dictionary codes, and the codes are packed into bits. The
 * dictionary stage feeds every code it emits to the same Dictionary class the decoder uses, so
 * both sides make and drop entries at the same step. CompressR8 chains the stages and gives
 * nothing when the result would break the decoder's limits.
 */
#include "texture/r8_encoder.h"

#include <unordered_map>

#include "texture/r8_bitmap.h"
#include "texture/r8_dictionary.h"

namespace texfab {

std::vector<std::uint8_t> PackR8Codes(std::span<const std::uint16_t> codes) {
  // Rounded up to whole bytes: three codes are 27 bits and take 4 bytes. The unused last bits stay
  // 0.
  std::vector<std::uint8_t> out((codes.size() * 9 + 7) / 8, 0);
  std::size_t bit = 0;
  for (std::uint16_t code : codes) {
    for (int b = 8; b >= 0; --b, ++bit) {
      if ((code >> b) & 1) out[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeR8Runs(std::span<const std::uint8_t> pixels) {
  constexpr std::size_t kMaxRun = 127;
  constexpr std::size_t kMaxBlock = 127;
  constexpr std::size_t kMinRun = 3;  // shorter repeats cost less inside a literal block
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  std::size_t blockStart = 0;
  // Writes the pixels from blockStart up to end, not yet covered by a run, as literal blocks of at
  // most 127.
  auto flushBlock = [&](std::size_t end) {
    while (blockStart < end) {
      std::size_t n = std::min(kMaxBlock, end - blockStart);
      out.push_back(static_cast<std::uint8_t>(128 + n));
      out.insert(out.end(), pixels.begin() + static_cast<std::ptrdiff_t>(blockStart),
                 pixels.begin() + static_cast<std::ptrdiff_t>(blockStart + n));
      blockStart += n;
    }
  };
  while (i < pixels.size()) {
    std::size_t run = 1;
    while (i + run < pixels.size() && run < kMaxRun && pixels[i + run] == pixels[i]) ++run;
    if (run >= kMinRun) {
      flushBlock(i);
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(pixels[i]);
      i += run;
      blockStart = i;
    } else {
      // A short repeat is only stepped over and stays pending for the next literal block. Pixels 5
      // 5 5 7 8 give 3 5, then 130 7 8.
      i += run;
    }
  }
  flushBlock(pixels.size());
  return out;
}

namespace {

std::uint64_t Key(const std::uint8_t* bytes, int length) {
  // The length sits in the top byte, above the at most six data bytes, so two zeros and three
  // zeros get different keys.
  std::uint64_t key = static_cast<std::uint64_t>(length) << 56;
  for (int i = 0; i < length; ++i) key |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return key;
}

}  // namespace

std::vector<std::uint16_t> EncodeR8Codes(std::span<const std::uint8_t> data) {
  r8code::Dictionary dictionary;
  std::unordered_map<std::uint64_t, int> madeEntries;  // entries made since the last restart
  std::vector<std::uint16_t> codes;
  std::size_t pos = 0;
  while (pos < data.size()) {
    int code = data[pos];
    int length = 1;
    const int longest = static_cast<int>(std::min<std::size_t>(r8code::kMaxEntryLength, data.size() - pos));
    // The longest match wins. Without one, the byte itself is the code, which is valid at any
    // time.
    for (int n = longest; n >= 2; --n) {
      auto found = madeEntries.find(Key(data.data() + pos, n));
      if (found != madeEntries.end()) {
        code = found->second;
        length = n;
        break;
      }
    }
    codes.push_back(static_cast<std::uint16_t>(code));
    // The next free code drops only when the dictionary restarts, so comparing it before and after
    // Feed detects that.
    const int before = dictionary.NextFree();
    const int made = dictionary.Feed(code);
    if (made >= 0) {
      if (dictionary.NextFree() < before) madeEntries.clear();  // restart: codes 256 up are free
      else madeEntries[Key(dictionary[made].data.data(), dictionary[made].length)] = made;
    }
    pos += static_cast<std::size_t>(length);
  }
  codes.push_back(r8code::kEndCode);
  return codes;
}

std::optional<std::vector<std::uint8_t>> CompressR8(std::span<const std::uint8_t> pixels) {
  if (pixels.size() > R8Bitmap::kPixelCount) return std::nullopt;
  std::vector<std::uint8_t> runs = EncodeR8Runs(pixels);
  // The decoder's intermediate buffer holds the run-length data and its terminator.
  if (runs.size() + 1 > R8Bitmap::kBufferSize) return std::nullopt;
  std::vector<std::uint8_t> file = PackR8Codes(EncodeR8Codes(runs));
  if (file.size() >= R8Bitmap::kPixelCount) return std::nullopt;
  return file;
}

}  // namespace texfab
