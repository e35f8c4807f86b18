#pragma once
// Hand-built FS6 files for tests: records are written byte by byte here, independently of
// the writer under test.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "aircraft/bytes.h"

namespace tavo32::test {

class Fs6File {
 public:
  // A record with explicit data bytes.
  Fs6File& Record(std::int32_t id, const Bytes& data) { return Frame(id, static_cast<std::int32_t>(data.size()), data); }
  // A record whose length field says `length` while `data` holds what actually follows.
  Fs6File& Frame(std::int32_t id, std::int32_t length, const Bytes& data) {
    Put32(id);
    Put32(length);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  Fs6File& Text(std::int32_t id, const std::string& text) { return Record(id, Bytes(text.begin(), text.end())); }
  Fs6File& Words(std::int32_t id, std::initializer_list<std::int16_t> words) {
    Bytes data;
    for (const std::int16_t w : words) {
      data.push_back(static_cast<std::uint8_t>(w & 0xFF));
      data.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    }
    return Record(id, data);
  }
  Fs6File& Longs(std::int32_t id, std::initializer_list<std::int32_t> values) {
    Bytes data;
    for (const std::int32_t v : values) {
      for (int s = 0; s < 32; s += 8) data.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> s) & 0xFF));
    }
    return Record(id, data);
  }
  // The usual start: name record 1 then description record 2 (what version detection needs).
  static Fs6File Started() {
    Fs6File f;
    f.Text(0x0001, std::string("Test\0", 5)).Text(0x0002, std::string("Desc\0", 5));
    return f;
  }
  Bytes bytes() const { return bytes_; }

 private:
  void Put32(std::int32_t v) {
    for (int s = 0; s < 32; s += 8) bytes_.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> s) & 0xFF));
  }
  Bytes bytes_;
};

// A 140-byte primary aerodynamics record with the given words set (offset -> value).
inline Bytes PrimaryRecord(std::initializer_list<std::pair<int, std::int16_t>> words) {
  Bytes data(140, 0);
  for (const auto& [offset, value] : words) {
    data[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
    data[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  }
  return data;
}

}  // namespace tavo32::test
