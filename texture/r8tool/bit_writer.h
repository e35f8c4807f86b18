#pragma once
// Writing a deflate bit stream (least significant bit first) into a buffer of fixed size. Every
// store is checked against the end: a stream that does not fit marks the writer as overflowed
// and writes nothing more.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace texfab::r8tool {

static_assert(std::endian::native == std::endian::little, "Flush stores the bit buffer as it lies in memory");

class BitWriter {
 public:
  explicit BitWriter(std::span<std::uint8_t> out) : at_(out.data()), end_(out.data() + out.size()) {}

  // Appends the low `count` bits of `value` (count at most 32, higher bits of value zero).
  void Put(std::uint32_t value, int count) {
    Add(value, count);
    if (pending_ >= 32) Spill();
  }

  // The fast form for the body of a block: after a Flush, up to 56 bits added with Add, then
  // written out with one store of eight bytes where there is room for it. Leaves fewer than 8
  // bits pending.
  void Add(std::uint32_t value, int count) {
    bits_ |= static_cast<std::uint64_t>(value) << pending_;
    pending_ += count;
  }
  void Flush() {
    if (end_ - at_ >= 8) {
      std::memcpy(at_, &bits_, 8);
      const int whole = pending_ & ~7;
      at_ += whole / 8;
      bits_ = whole == 64 ? 0 : bits_ >> whole;
      pending_ -= whole;
      return;
    }
    for (; pending_ >= 8; pending_ -= 8) {
      PutByte(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
    }
  }

  // Pads with zero bits to the next byte boundary and writes out every whole byte.
  void AlignToByte() {
    pending_ = (pending_ + 7) & ~7;
    while (pending_ > 0) {
      PutByte(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      pending_ -= 8;
    }
  }

  // Bytes as they are; only after AlignToByte.
  void PutBytes(std::span<const std::uint8_t> bytes) {
    if (overflowed_ || static_cast<std::size_t>(end_ - at_) < bytes.size()) {
      overflowed_ = true;
      return;
    }
    if (!bytes.empty()) std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }

  void PutByte(std::uint8_t byte) {
    if (overflowed_ || at_ == end_) {
      overflowed_ = true;
      return;
    }
    *at_++ = byte;
  }

  bool overflowed() const { return overflowed_; }
  std::uint8_t* position() const { return at_; }

 private:
  void Spill() {
    if (overflowed_ || end_ - at_ < 4) {
      overflowed_ = true;
    } else {
      for (int k = 0; k < 4; ++k) at_[k] = static_cast<std::uint8_t>(bits_ >> (8 * k));
      at_ += 4;
    }
    bits_ >>= 32;
    pending_ -= 32;
  }

  std::uint8_t* at_;
  std::uint8_t* end_;
  std::uint64_t bits_ = 0;
  int pending_ = 0;
  bool overflowed_ = false;
};

}  // namespace texfab::r8tool
