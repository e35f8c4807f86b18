/*
 * Copies byte runs out of a read image and grows a written one, filling whatever the data does not
 * cover with zeros.
 */
#include "aircraft/bytes.h"

#include <algorithm>
#include <cstring>

namespace tavo32 {

Bytes ByteReader::Range(std::int64_t offset, std::int64_t count) const {
  if (count <= 0) return {};
  // Noted before clamping, so Reach() also tells of a run the buffer cuts short.
  Expect(offset + count);
  Bytes out(static_cast<std::size_t>(count), 0);
  const std::int64_t from = std::max<std::int64_t>(offset, 0);
  const std::int64_t to = std::min<std::int64_t>(offset + count, size());
  if (from < to) {
    // Range(-2, 5) on ten bytes puts bytes 0 to 2 at out[2] to out[4].
    std::memcpy(out.data() + (from - offset), data_.data() + from, static_cast<std::size_t>(to - from));
  }
  return out;
}

std::string ByteReader::Text(std::int64_t offset, std::int64_t count) const {
  const Bytes raw = Range(offset, count);
  return std::string(raw.begin(), raw.end());
}

void ByteWriter::Grow(std::size_t size) {
  // Doubling keeps runs of small writes from reallocating each time.
  if (size > out_.capacity()) out_.reserve(std::max(size, out_.capacity() * 2));
  out_.resize(size, 0);
}

void ByteWriter::FixedText(const std::string& text, std::size_t width, std::uint8_t pad) {
  std::string fitted = text.substr(0, width);
  fitted.resize(width, static_cast<char>(pad));
  Text(fitted);
}

void ByteWriter::Text(const std::string& text) {
  Put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace tavo32
