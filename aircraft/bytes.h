#pragma once
// Little-endian decoding and encoding of an in-memory file image. Reads never leave the
// buffer: bytes past the end (or before the start) read as zero, as the formats require
// for records, blocks and sections cut short by the end of the file. A reader remembers how
// far its reads reached, so an open can tell when the file ended before its layout did.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavo32 {

using Bytes = std::vector<std::uint8_t>;

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::int64_t size() const { return static_cast<std::int64_t>(data_.size()); }
  std::span<const std::uint8_t> data() const { return data_; }

  std::uint8_t U8(std::int64_t offset) const {
    if (offset >= reach_) reach_ = offset + 1;
    return offset >= 0 && offset < size() ? data_[static_cast<std::size_t>(offset)] : 0;
  }
  std::int16_t I16(std::int64_t offset) const {
    return static_cast<std::int16_t>(U8(offset) | (U8(offset + 1) << 8));
  }
  std::int32_t I32(std::int64_t offset) const {
    const std::uint32_t bits = static_cast<std::uint32_t>(U8(offset)) |
                               (static_cast<std::uint32_t>(U8(offset + 1)) << 8) |
                               (static_cast<std::uint32_t>(U8(offset + 2)) << 16) |
                               (static_cast<std::uint32_t>(U8(offset + 3)) << 24);
    return static_cast<std::int32_t>(bits);
  }
  // `count` bytes from `offset`, zero-filled where they fall outside the buffer. The caller
  // bounds `count`; a negative count gives nothing.
  Bytes Range(std::int64_t offset, std::int64_t count) const;
  // The same as 8-bit text (NULs and all).
  std::string Text(std::int64_t offset, std::int64_t count) const;

  // One past the furthest byte read so far (or named by Expect); above size() when some read
  // fell past the end of the file and got zeros.
  std::int64_t Reach() const { return reach_; }
  // Records that the layout runs to `end` without reading it (a raw section's extent).
  void Expect(std::int64_t end) const { reach_ = std::max(reach_, end); }

 private:
  std::span<const std::uint8_t> data_;
  mutable std::int64_t reach_ = 0;
};

// Writes at a position that may be moved anywhere at or after 0; the image grows with zeros
// to cover every byte written, so its length is that of the furthest byte written.
class ByteWriter {
 public:
  std::size_t position() const { return pos_; }
  void Reserve(std::size_t capacity) { out_.reserve(capacity); }
  void Seek(std::size_t position) { pos_ = position; }

  void U8(std::uint8_t value) { Put(&value, 1); }
  void I16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
    Put(b, 2);
  }
  void I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                               static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    Put(b, 4);
  }
  void Raw(std::span<const std::uint8_t> bytes) { Put(bytes.data(), bytes.size()); }
  // Exactly `width` bytes of `text`: cut, or padded with `pad`.
  void FixedText(const std::string& text, std::size_t width, std::uint8_t pad = ' ');
  // Every byte of `text`.
  void Text(const std::string& text);

  const Bytes& bytes() const { return out_; }
  Bytes Take() { return std::move(out_); }

 private:
  void Put(const std::uint8_t* src, std::size_t n) {
    if (pos_ + n > out_.size()) Grow(pos_ + n);
    std::copy(src, src + n, out_.data() + pos_);
    pos_ += n;
  }
  void Grow(std::size_t size);

  Bytes out_;
  std::size_t pos_ = 0;
};

}  // namespace tavo32
