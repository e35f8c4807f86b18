#pragma once
// A hand-built FS5-family head (header, directory, identification block) padded to a given
// length, for tests of version detection and the section table.

#include <cstdint>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32::test {

struct HeadSpec {
  std::int32_t headerLength = 5000;
  std::int16_t count = 3;
  std::int16_t directoryWord = -1;  // -1: the correct 6 * n + 6
  std::vector<SectionDirectoryEntry> entries = {{7, 1200, 0}, {8, 1500, 0}, {9, 1800, 0}};
  std::int16_t typeWord = 1296;
  std::size_t length = 2000;
};

inline Bytes BuildHead(const HeadSpec& spec) {
  ByteWriter w;
  w.I32(spec.headerLength);
  w.I16(spec.count);
  w.I16(spec.directoryWord == -1 ? static_cast<std::int16_t>(6 * spec.count + 6) : spec.directoryWord);
  w.I16(0x1111);
  w.I16(0x2222);
  for (const auto& e : spec.entries) {
    w.I16(e.Id);
    w.I16(e.OffsetLow);
    w.I16(e.OffsetHigh);
  }
  // Identification block: word 0 then the type word, then 19 more words.
  w.I16(42);
  w.I16(spec.typeWord);
  for (int i = 2; i < 21; ++i) w.I16(static_cast<std::int16_t>(100 + i));
  w.FixedText("Piper Cub", 30);
  w.FixedText("SIM001.FSO", 28);
  w.I16(-7);
  Bytes out = w.Take();
  if (out.size() < spec.length) out.resize(spec.length, 0);
  return out;
}

}  // namespace tavo32::test
