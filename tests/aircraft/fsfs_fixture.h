#pragma once
// Hand-built FSFS files: the FS5-family head, the description, both blocks scrambled from the
// plain words given, the optional trailer word and the raw tail.

#include <array>
#include <cstdint>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/fsfs.h"
#include "fs5_fixture.h"

namespace tavo32::test {

struct FsfsFileSpec {
  int entries = 2;
  std::uint8_t lead = 255;
  std::int16_t flag1 = 0;
  std::int16_t block1Word = 0x1234;
  std::int32_t seed1 = 0x01234567;
  std::array<std::int16_t, 262> words{};  // plain block 1
  std::int32_t block2Length = 100;        // bytes
  std::int16_t block2High = 0;
  std::int32_t seed2 = 0x07654321;
  std::vector<std::int16_t> words2;       // plain block 2; an odd length takes the low byte of one more
  bool trailer = true;
  std::int16_t trailerWord = 0;
  Bytes tail = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};

  FsfsFileSpec() {
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::int16_t>(i * 3 + 1);
    words[22] = 750;  // aspect ratio
    words[40] = 3;    // flight model
    words[47] = 0;    // engine type
    words[48] = 1;
    for (std::size_t i = 0; i < 51; ++i) words2.push_back(static_cast<std::int16_t>(1000 + i));
  }
};

struct FsfsLayout {
  std::int64_t main = 0;    // description lead
  std::int64_t block1 = 0;  // first scrambled word
  std::int64_t head2 = 0;   // block-2 length field
  std::int64_t block2 = 0;  // first scrambled word of block 2
};

inline FsfsLayout FsfsLayoutFor(int entries) {
  FsfsLayout at;
  at.main = 12 + 6 * entries + 102;
  at.block1 = at.main + 264;
  at.head2 = at.main + 788;
  at.block2 = at.head2 + 8;
  return at;
}

inline Bytes BuildFsfs(const FsfsFileSpec& spec) {
  HeadSpec head;
  head.count = static_cast<std::int16_t>(spec.entries);
  head.entries.assign(static_cast<std::size_t>(spec.entries), SectionDirectoryEntry{5, 0, 0});
  head.entries[0] = {700, 0, 0};
  if (spec.entries > 1) head.entries[1] = {701, 0, 0};
  head.typeWord = 10;
  head.length = 0;
  ByteWriter w;
  w.Raw(BuildHead(head));
  w.U8(spec.lead);
  w.FixedText("A glider", 255, 0);
  w.I16(spec.flag1);
  w.I16(spec.block1Word);
  w.I32(spec.seed1);
  auto block1 = spec.words;
  FsfsScramble(block1, spec.seed1);
  for (const std::int16_t word : block1) w.I16(word);
  w.I16(static_cast<std::int16_t>(spec.block2Length));
  w.I16(spec.block2High);
  w.I32(spec.seed2);
  std::vector<std::int16_t> block2 = spec.words2;
  block2.resize(static_cast<std::size_t>(spec.block2Length + 1) / 2, 0);
  FsfsScramble(block2, spec.seed2);
  for (std::size_t i = 0; i < block2.size(); ++i) {
    if (2 * i + 1 < static_cast<std::size_t>(spec.block2Length)) {
      w.I16(block2[i]);
    } else {
      w.U8(static_cast<std::uint8_t>(block2[i]));
    }
  }
  if (spec.trailer) w.I16(spec.trailerWord);
  w.Raw(spec.tail);
  return w.Take();
}

}  // namespace tavo32::test
