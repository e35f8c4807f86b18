#pragma once
// Hand-built FS5 files: the head from fs5_head_fixture.h, every block filled with a word
// pattern (so a field read from the wrong place shows), the check words set to valid values,
// and raw sections laid out behind the blocks. Block positions are computed here from the
// format's block lengths, independently of the reader.

#include <cstdint>
#include <string>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"
#include "aircraft/model_fields.h"
#include "fs5_head_fixture.h"

namespace tavo32::test {

// The names of the fields in which two models differ.
inline std::vector<std::string> DifferingFields(const AircraftModel& a, const AircraftModel& b) {
  std::vector<std::string> names;
#define TAVO32_TEST_COMPARE(field) \
  if (!(a.field == b.field)) names.push_back(#field);
  TAVO32_MODEL_FIELDS(TAVO32_TEST_COMPARE)
#undef TAVO32_TEST_COMPARE
  return names;
}

inline void PutI16(Bytes& b, std::int64_t at, std::int16_t v) {
  b[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
  b[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}
inline void PutI32(Bytes& b, std::int64_t at, std::int32_t v) {
  PutI16(b, at, static_cast<std::int16_t>(v & 0xFFFF));
  PutI16(b, at + 2, static_cast<std::int16_t>(static_cast<std::uint32_t>(v) >> 16));
}
inline std::int16_t GetI16(const Bytes& b, std::int64_t at) {
  return static_cast<std::int16_t>(b[static_cast<std::size_t>(at)] | (b[static_cast<std::size_t>(at + 1)] << 8));
}

inline std::int16_t TypeWordFor(int version) {
  switch (version) {
    case 49: return 1;
    case 50: return 3;
    case 51: return 1296;
    case 59: return 10;
    default: return 0;
  }
}

// Block starts of an FS5 file with `entries` directory entries.
struct Fs5Layout {
  std::int64_t main = 0, primary = 0, secondary = 0, tables = 0, engine = 0, description = 0, end = 0;
};

inline Fs5Layout Fs5LayoutFor(int version, int engineType, int entries) {
  const bool v49 = version == 49;
  Fs5Layout at;
  at.main = 12 + 6 * entries + 102;
  at.primary = at.main + 118;
  at.secondary = at.primary + (v49 ? 128 : 132);
  at.tables = at.secondary + 188;
  at.engine = at.tables + (v49 ? 1052 : 1152);
  at.description = at.engine + (engineType == 0 ? 546 : engineType == 1 ? 242 : 0);
  at.end = at.description + 272;
  return at;
}

inline int EngineTypeOfPanel(int panel) {
  return panel == 50 || panel == 53 ? 1 : panel == 49 || panel == 54 ? 2 : 0;
}

struct Fs5FileSpec {
  int version = 51;
  std::int16_t panelCode = 51;  // reciprocating
  // Sizes of the sections of entries 1 .. n-1; the last entry marks the end of the file.
  std::vector<std::int32_t> sectionSizes = {100, 51};
  std::int16_t complexModelId = 7;
};

struct Fs5File {
  Bytes bytes;
  Fs5Layout at;
  std::vector<std::int64_t> sectionOffsets;  // one per directory entry
};

inline Fs5File BuildFs5(const Fs5FileSpec& spec) {
  Fs5File file;
  const int entries = static_cast<int>(spec.sectionSizes.size()) + 1;
  file.at = Fs5LayoutFor(spec.version, EngineTypeOfPanel(spec.panelCode), entries);

  std::int64_t offset = file.at.end;
  for (const std::int32_t size : spec.sectionSizes) {
    file.sectionOffsets.push_back(offset);
    offset += size;
  }
  file.sectionOffsets.push_back(offset);
  const std::int64_t length = offset;

  HeadSpec head;
  head.headerLength = static_cast<std::int32_t>(length);
  head.count = static_cast<std::int16_t>(entries);
  head.typeWord = TypeWordFor(spec.version);
  head.length = 0;
  head.entries.clear();
  for (int i = 0; i < entries; ++i) {
    const std::int16_t id = i == 0 ? spec.complexModelId : static_cast<std::int16_t>(i + 1);
    head.entries.push_back({id, static_cast<std::int16_t>(file.sectionOffsets[static_cast<std::size_t>(i)]), 0});
  }
  file.bytes = BuildHead(head);
  file.bytes.resize(static_cast<std::size_t>(length), 0);

  // Blocks and sections: a pattern that differs from word to word and from byte to byte.
  for (std::int64_t at = file.at.main; at + 1 < length; at += 2) {
    PutI16(file.bytes, at, static_cast<std::int16_t>((at * 37 + 11) & 0x7FFF));
  }
  const Fs5Layout& at = file.at;
  PutI16(file.bytes, at.main + 28, spec.complexModelId);
  PutI16(file.bytes, at.main + 32, 80);   // MainBlockTag
  PutI16(file.bytes, at.main + 102, 2);   // NumEngines
  PutI16(file.bytes, at.main + 116, 1);   // PropType
  PutI16(file.bytes, at.primary, spec.panelCode);
  PutI16(file.bytes, at.primary + 78, 1); // Canard
  return file;
}

}  // namespace tavo32::test
