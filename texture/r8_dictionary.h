#pragma once
// The code dictionary of compressed R8 streams, shared by the decoder and the encoder so that both
// build exactly the same entries.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace texfab::r8code {

constexpr int kCodeCount = 512;
constexpr int kFirstFreeCode = 256;
constexpr int kEndCode = 511;
constexpr int kMaxEntryLength = 6;  // a pair that would give a longer entry makes none

struct Entry {
  std::uint8_t length;
  std::array<std::uint8_t, 7> data;
};

class Dictionary {
 public:
  Dictionary() {
    for (int i = 0; i < kFirstFreeCode; ++i) entries_[i] = Entry{1, {static_cast<std::uint8_t>(i)}};
  }

  int NextFree() const { return next_; }
  bool IsValid(int code) const { return code < next_; }
  const Entry& operator[](int code) const { return entries_[code]; }

  // Feeds one decoded code. The first code of a pair is only remembered; the second forms an entry
  // from the previous code's bytes followed by copies of this code's first byte. Returns the code
  // of the entry made, or -1.
  int Feed(int code) {
    if (previous_ < 0) {
      previous_ = code;
      return -1;
    }
    const Entry& p = entries_[previous_];
    const Entry& c = entries_[code];
    previous_ = -1;
    const int length = p.length + c.length;
    if (length > kMaxEntryLength) return -1;
    // Built as one word (byte 0 the length, then the data, zeros after it): byte by byte, the
    // entry would be read back as a word through a stalled store.
    static_assert(sizeof(Entry) == 8 && std::endian::native == std::endian::little);
    auto lowBytes = [](int n) { return ~(~std::uint64_t{0} << (8 * n)); };  // n < 8
    std::uint64_t previous;
    std::memcpy(&previous, &p, sizeof previous);
    const std::uint64_t kept = previous & lowBytes(p.length + 1) & ~lowBytes(1);
    const std::uint64_t copies = c.data[0] * 0x0101010101010101u & lowBytes(length + 1) & ~lowBytes(p.length + 1);
    const std::uint64_t word = kept | copies | static_cast<std::uint64_t>(length);
    const int at = next_;
    std::memcpy(&entries_[at], &word, sizeof word);
    // Entry 511 can be made; after it the codes from 256 up are free again.
    next_ = next_ >= kEndCode ? kFirstFreeCode : next_ + 1;
    return at;
  }

 private:
  std::array<Entry, kCodeCount> entries_{};
  int next_ = kFirstFreeCode;
  int previous_ = -1;
};

}  // namespace texfab::r8code
