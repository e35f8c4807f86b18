/*
 * Recognises the file version from a few words, and reads and writes the head of FS5-family files.
 * The directory has a variable number of six-byte entries, so the place of what follows it depends
 * on SectionCount; reader, writer and offset functions take that count through the same clamp and
 * so agree. FileVersion must be set before the section table is read, because section sizes are
 * worked out just for versions that have sections.
 */
#include "aircraft/identify.h"

#include <algorithm>

#include "aircraft/errors.h"
#include "aircraft/layout.h"
#include "aircraft/numeric.h"

namespace tavo32 {
namespace {

constexpr std::int64_t kMinFs5FamilyLength = 1000;
constexpr std::int64_t kIdentBlockLength = 102;

constexpr FieldSlot kFileHeader[] = {
    TAVO32_SLOT(HeaderLength, 0),
    TAVO32_SLOT(SectionCount, 4),
    TAVO32_SLOT(DirectoryHead, 6),
};

// The text fields join without a gap: 42 + 30 = 72 and 72 + 28 = 100, which leaves two bytes for
// IdentTail in the 102-byte block.
constexpr FieldSlot kIdentBlock[] = {
    TAVO32_SLOT(IdentWords, 0),
    TAVO32_TEXT_SLOT(CraftName, 42, 30),
    TAVO32_TEXT_SLOT(SimName, 72, 28),
    TAVO32_SLOT(IdentTail, 100),
};

int VersionFromTypeWord(std::int16_t word) {
  const FileVersionInfo* version = FindFileVersionByTypeWord(word);
  return version != nullptr ? version->code : kVersionUnsupported;
}

int EntriesUsed(std::int16_t sectionCount) { return std::clamp<int>(sectionCount, 0, kMaxSectionEntries); }

}  // namespace

int DetectVersion(std::span<const std::uint8_t> file) {
  const ByteReader in(file);
  const std::int32_t head = in.I32(0);
  const std::int16_t count = in.I16(4);
  if (count < 0) return kVersionUnsupported;
  if (head == 1) {
    // FS6: record 1 first; the low half of the second record's identifier follows it.
    const std::int16_t second = in.I16(std::int64_t{count} + 8);
    return second == 4 || second == 2 ? kVersionFs6 : kVersionUnsupported;
  }
  // This is the second word of the identification block: with 3 entries the block starts at 12 +
  // 18 = 30 and the word lies at 18 + 14 = 32.
  return VersionFromTypeWord(in.I16(6 * std::int64_t{count} + 14));
}

std::int64_t IdentBlockOffset(const AircraftModel& model) {
  return 12 + 6 * std::int64_t{EntriesUsed(model.SectionCount)};
}

// Three entries put the identification block at 30 and the main block at 132.
std::int64_t MainBlockOffset(const AircraftModel& model) { return IdentBlockOffset(model) + kIdentBlockLength; }

int ReadSectionTable(std::span<const std::uint8_t> file, AircraftModel& model) {
  return ReadSectionTable(ByteReader(file), model);
}

int ReadSectionTable(const ByteReader& in, AircraftModel& model) {
  // Cleared before the first check, so a failed read leaves no offsets or sizes from an earlier
  // file.
  model.SectionOffset.fill(0);
  model.SectionSize.fill(0);
  if (in.size() < kMinFs5FamilyLength) return kErrHeaderTooShort;

  ReadSlots(in, 0, kFileHeader, model);
  const int n = model.SectionCount;
  // The word must be 6 per entry plus 6, so 24 for three entries. The header fields are already in
  // the model when this fails.
  if (model.DirectoryHead[0] != 6 * n + 6) return kErrDirectoryHead;
  // Entries past the fifth would be neither read nor written back, and the identification
  // block would be looked for in the middle of the directory: such a head cannot be kept.
  if (n < 0 || n > kMaxSectionEntries) return kErrDirectoryCount;

  const int m = EntriesUsed(model.SectionCount);
  for (int i = 0; i < m; ++i) {
    const std::int64_t at = 12 + 6 * std::int64_t{i};
    SectionDirectoryEntry& entry = model.SectionEntry[static_cast<std::size_t>(i)];
    entry.Id = in.I16(at);
    entry.OffsetLow = in.I16(at + 2);
    entry.OffsetHigh = in.I16(at + 4);
    // The low word alone gives the offset, as 0..65535. OffsetHigh is stored so that WriteFs5Head
    // can put it back.
    model.SectionOffset[static_cast<std::size_t>(i)] = WordToUnsigned(entry.OffsetLow);
  }

  if (HasSections(model.FileVersion)) {
    // Each section runs to the next entry's data, or to HeaderLength when the next entry's
    // data lies before it; the last entry has no size.
    for (int i = 0; i + 1 < m && i < kRawSectionCount; ++i) {
      const std::int64_t here = model.SectionOffset[static_cast<std::size_t>(i)];
      const std::int64_t next = model.SectionOffset[static_cast<std::size_t>(i + 1)];
      // Offsets 500 and 800 give size 300. If the next offset is 200 and HeaderLength is 2000, the
      // size is 2000 - 500 = 1500.
      const std::int64_t size = next >= here ? next - here : std::int64_t{model.HeaderLength} - here;
      model.SectionSize[static_cast<std::size_t>(i)] =
          static_cast<std::int32_t>(std::clamp<std::int64_t>(size, INT32_MIN, INT32_MAX));
    }
  }

  // No slot of this table has a range check, so ReadSlots returns 0 here and its result needs no
  // test.
  ReadSlots(in, IdentBlockOffset(model), kIdentBlock, model);
  return kOk;
}

void WriteFs5Head(const AircraftModel& model, ByteWriter& out) {
  const std::size_t base = out.position();
  WriteSlots(out, base, kFileHeader, model);
  out.Seek(base + 12);
  const int m = EntriesUsed(model.SectionCount);
  for (int i = 0; i < m; ++i) {
    const SectionDirectoryEntry& entry = model.SectionEntry[static_cast<std::size_t>(i)];
    out.I16(entry.Id);
    out.I16(entry.OffsetLow);
    out.I16(entry.OffsetHigh);
  }
  WriteSlots(out, base + static_cast<std::size_t>(IdentBlockOffset(model)), kIdentBlock, model);
  // Leaves the writer where the main block begins, so the caller can go on from there.
  out.Seek(base + static_cast<std::size_t>(MainBlockOffset(model)));
}

}  // namespace tavo32
