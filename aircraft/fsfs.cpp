#include "aircraft/fsfs.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <random>

#include "aircraft/errors.h"
#include "aircraft/fsfs_template.h"
#include "aircraft/identify.h"
#include "aircraft/layout.h"
#include "aircraft/numeric.h"

namespace tavo32 {
namespace {

constexpr std::uint8_t kDescriptionLeadValue = 255;
constexpr std::int64_t kBlock1Offset = 264;   // from the main block offset
constexpr std::int64_t kBlock2Header = 788;   // from the main block offset
constexpr std::int64_t kBlock2Offset = 8;     // from the block-2 header

// Description, flag and block-1 seed behind the head; the range checks are the format's.
constexpr FieldSlot kLeadBlock[] = {
    TAVO32_SLOT(DescriptionLead, 0).Check(kDescriptionLeadValue, kDescriptionLeadValue, kErrFsfsDescriptionLead),
    TAVO32_TEXT_SLOT(Description, 1, 255),
    TAVO32_SLOT(FsfsFlag1, 256).Check(-1, 0, kErrFsfsFlag1),
    TAVO32_SLOT(FsfsBlock1Word, 258),
    TAVO32_SLOT(FsfsSeed1, 260),
};

// The 32-bit length field (low half unsigned, high half 0 or -1) and the block-2 seed.
constexpr FieldSlot kBlock2Head[] = {
    TAVO32_SLOT_AS(FsfsBlock2Length, 0, FileCell::U16),
    TAVO32_SLOT(FsfsBlock2High, 2).Check(-1, 0, kErrFsfsBlock2High),
    TAVO32_SLOT(FsfsSeed2, 4),
};

// The length field is one unsigned word in the file; a model value outside it (refused by
// FsfsUnfitFields) must still not make the writer allocate without bound.
std::int64_t Block2Bytes(const AircraftModel& model) {
  return std::clamp<std::int64_t>(model.FsfsBlock2Length, 0, 65535);
}
// Whole words of block 2; an odd length leaves one byte beyond them.
std::size_t Block2WholeWords(const AircraftModel& model) { return static_cast<std::size_t>(Block2Bytes(model) / 2); }
bool Block2HasOddByte(const AircraftModel& model) { return (Block2Bytes(model) & 1) != 0; }

// Block 2 is held as words; the odd last byte of an odd-length block sits in the low half of
// one extra word and takes the low byte of the keystream word that would cover it.
void ScrambleBlock2(std::vector<std::int16_t>& words, std::int32_t seed, bool oddByte) {
  FsfsScramble(words, seed);
  if (oddByte && !words.empty()) words.back() = static_cast<std::int16_t>(words.back() & 0xFF);
}

std::int32_t DrawClockSeededSeed(std::mt19937_64& generator) {
  return FsfsSeedFromFraction(std::generate_canonical<double, 53>(generator));
}

}  // namespace

std::uint16_t FsfsKeystreamWord(std::int32_t seed, int index) {
  auto s = static_cast<std::uint32_t>(seed);
  for (int i = 0; i <= index; ++i) s = std::rotl(s, 13);
  return static_cast<std::uint16_t>(s);
}

void FsfsScramble(std::span<std::int16_t> words, std::int32_t seed) {
  auto s = static_cast<std::uint32_t>(seed);
  for (std::int16_t& word : words) {
    s = std::rotl(s, 13);
    word = static_cast<std::int16_t>(static_cast<std::uint16_t>(word) ^ static_cast<std::uint16_t>(s));
  }
}

std::int32_t FsfsSeedFromFraction(double r) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  const std::int64_t seed = RoundHalfEven(r * static_cast<double>(kLimit));
  // r just below 1 rounds up to 2^31 itself, which is no longer a positive 32-bit seed.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seed, 0, kLimit - 1));
}

int ReadFsfs(std::span<const std::uint8_t> file, AircraftModel& model) { return ReadFsfs(ByteReader(file), model); }

int ReadFsfs(const ByteReader& in, AircraftModel& model) {
  const std::int64_t main = MainBlockOffset(model);
  if (const int error = ReadSlots(in, main, kLeadBlock, model)) return error;

  for (std::size_t i = 0; i < model.FsfsWords.size(); ++i) {
    model.FsfsWords[i] = in.I16(main + kBlock1Offset + 2 * static_cast<std::int64_t>(i));
  }
  FsfsScramble(model.FsfsWords, model.FsfsSeed1);
  FsfsTemplate(model, FsfsDirection::WordsToModel);

  const std::int64_t head2 = main + kBlock2Header;
  if (const int error = ReadSlots(in, head2, kBlock2Head, model)) return error;
  const std::int64_t block2 = head2 + kBlock2Offset;
  const std::size_t whole = Block2WholeWords(model);
  const bool odd = Block2HasOddByte(model);
  model.FsfsWords2.assign(whole + (odd ? 1 : 0), 0);
  for (std::size_t i = 0; i < whole; ++i) model.FsfsWords2[i] = in.I16(block2 + 2 * static_cast<std::int64_t>(i));
  if (odd) model.FsfsWords2[whole] = in.U8(block2 + model.FsfsBlock2Length - 1);
  ScrambleBlock2(model.FsfsWords2, model.FsfsSeed2, odd);

  std::int64_t at = block2 + model.FsfsBlock2Length;
  model.FsfsTrailerFlag = false;
  if (whole > 0 && model.FsfsWords2[whole - 1] != 0) {
    if (in.I16(at) != 0) return kErrFsfsTrailer;
    model.FsfsTrailerFlag = true;
    at += 2;
  }
  // An aircraft on a standard template carries no tail; none may linger from an earlier file.
  model.FsfsTail.clear();
  if (model.FsfsFlag1 == 0 && at < in.size()) model.FsfsTail = in.Range(at, in.size() - at);
  return kOk;
}

Bytes WriteFsfs(AircraftModel& model) {
  std::mt19937_64 generator(
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return WriteFsfs(model, [&generator] { return DrawClockSeededSeed(generator); });
}

Bytes WriteFsfs(AircraftModel& model, const FsfsSeedDraw& draw) {
  ByteWriter out;
  // Grow the image to its final length once; the writes below only fill it in.
  const std::int64_t end = MainBlockOffset(model) + kBlock2Header + kBlock2Offset + Block2Bytes(model) +
                           (model.FsfsTrailerFlag ? 2 : 0) +
                           (model.FsfsFlag1 == 0 ? static_cast<std::int64_t>(model.FsfsTail.size()) : 0);
  out.Seek(static_cast<std::size_t>(end - 1));
  out.U8(0);
  out.Seek(0);
  WriteFs5Head(model, out);
  const std::int64_t main = MainBlockOffset(model);

  FsfsTemplate(model, FsfsDirection::ModelToWords);
  model.FsfsSeed1 = draw();
  WriteSlots(out, static_cast<std::size_t>(main), kLeadBlock, model);
  auto block1 = model.FsfsWords;
  FsfsScramble(block1, model.FsfsSeed1);
  out.Seek(static_cast<std::size_t>(main + kBlock1Offset));
  for (const std::int16_t word : block1) out.I16(word);

  model.FsfsSeed2 = draw();
  const std::int64_t head2 = main + kBlock2Header;
  WriteSlots(out, static_cast<std::size_t>(head2), kBlock2Head, model);
  const std::size_t whole = Block2WholeWords(model);
  const bool odd = Block2HasOddByte(model);
  std::vector<std::int16_t> block2 = model.FsfsWords2;
  block2.resize(whole + (odd ? 1 : 0), 0);
  ScrambleBlock2(block2, model.FsfsSeed2, odd);
  out.Seek(static_cast<std::size_t>(head2 + kBlock2Offset));
  for (std::size_t i = 0; i < whole; ++i) out.I16(block2[i]);
  if (odd) out.U8(static_cast<std::uint8_t>(block2[whole]));

  if (model.FsfsTrailerFlag) out.I16(0);
  if (model.FsfsFlag1 == 0) out.Raw(model.FsfsTail);
  return out.Take();
}

std::vector<std::string> FsfsUnfitFields(const AircraftModel& model) {
  std::vector<std::string> names;
  CollectUnfitSlots(kLeadBlock, model, names);
  CollectUnfitSlots(kBlock2Head, model, names);
  fsfs::CollectUnfitTemplateFields(model, names);
  return names;
}

}  // namespace tavo32
