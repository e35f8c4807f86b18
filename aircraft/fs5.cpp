#include "aircraft/fs5.h"

#include <algorithm>
#include <cctype>

#include "aircraft/errors.h"
#include "aircraft/fs5_layout.h"
#include "aircraft/identify.h"
#include "aircraft/layout.h"
#include "aircraft/numeric.h"

namespace tavo32 {
namespace {

using namespace fs5;

struct BlockRun {
  std::int64_t offset;
  std::span<const FieldSlot> slots;
};

bool IsVersion49(const AircraftModel& model) { return HasFs50Blocks(model.FileVersion); }

std::uint8_t EngineTypeForPanel(std::int16_t panelCode) {
  switch (panelCode) {
    case 50:
    case 53: return 1;  // turbine
    case 49:
    case 54: return 2;  // no engine block
    default: return 0;  // reciprocating
  }
}

std::int64_t MainOffset(const AircraftModel& model) { return MainBlockOffset(model); }
std::int64_t PrimaryOffset(const AircraftModel& model) { return MainOffset(model) + kMainBlockLength; }

// Every block run behind the primary block's common part, in file order; which runs exist
// depends on the version and the engine type.
std::vector<BlockRun> LaterBlocks(const AircraftModel& model) {
  const bool v49 = IsVersion49(model);
  const std::int64_t primary = PrimaryOffset(model);
  const std::int64_t secondary = primary + (v49 ? kPrimaryBlockLength49 : kPrimaryBlockLength);
  const std::int64_t tables = secondary + kSecondaryBlockLength;
  const std::int64_t engine = tables + (v49 ? kTemplateBlockLength49 : kTemplateBlockLength);

  std::vector<BlockRun> runs;
  if (!v49) runs.push_back({primary, PrimaryBlockTail50()});
  runs.push_back({secondary, SecondaryBlock()});
  runs.push_back({tables, TemplateBlock()});
  runs.push_back({tables, v49 ? TemplateBlockTail49() : TemplateBlockTail50()});
  std::int64_t description = engine;
  if (model.EngineType == 0) {
    runs.push_back({engine, RecipBlock()});
    description += kRecipBlockLength;
  } else if (model.EngineType == 1) {
    runs.push_back({engine, TurbineBlock()});
    description += kTurbineBlockLength;
  }
  runs.push_back({description, DescriptionBlock()});
  return runs;
}

std::vector<BlockRun> AllBlocks(const AircraftModel& model) {
  std::vector<BlockRun> runs = {
      {MainOffset(model), MainBlockHead()},
      {MainOffset(model), MainBlockRest()},
      {PrimaryOffset(model), PrimaryBlock()},
  };
  for (const BlockRun& run : LaterBlocks(model)) runs.push_back(run);
  return runs;
}

// Span^2 / area / 144 x 100, in that order. A zero area gives 0; a ratio past the 16-bit
// field is held at its limit.
std::int16_t AspectRatioFor(std::int16_t span, std::int32_t area) {
  if (area == 0) return 0;
  const double s = span;
  const std::int64_t ratio = RoundHalfEven(s * s / area / 144.0 * 100.0);
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(ratio, -32768, 32767));
}

std::int32_t MmoFromKnots(std::int32_t knots) {
  return static_cast<std::int32_t>(RoundHalfEven(knots / kKnotsPerMach * 2048.0));
}

std::int64_t KnotsFromMmo(std::int32_t mmo) { return RoundHalfEven(mmo / 2048.0 * kKnotsPerMach); }

// The part of section i that lies inside the file, with the tail the copy rule adds. A size
// taken from HeaderLength or an offset may point far past the end of the file; what lies there
// reads as zero, so the copy stops at the end of the file instead of growing with it.
Bytes CopySection(const ByteReader& in, const AircraftModel& model, std::size_t i) {
  const std::int64_t offset = model.SectionOffset[i];
  in.Expect(offset + model.SectionSize[i]);
  const std::int64_t size = std::min<std::int64_t>(model.SectionSize[i], in.size() - offset);
  if (size <= 0) return {};
  // The copy's tail may run a few bytes past the end of a section that ends the file; those
  // zeros are the copy rule's, not bytes the file lacks.
  const std::int64_t length = Fs5SectionCopyLength(size);
  Bytes copy = in.Range(offset - 1, std::min(length, in.size() - (offset - 1)));
  copy.resize(static_cast<std::size_t>(length), 0);
  return copy;
}

bool SectionIsCarried(const AircraftModel& model, std::size_t i) {
  return model.SectionSize[i] > 0 && model.SectionEntry[i].OffsetHigh == 0;
}

int ReadSections(const ByteReader& in, AircraftModel& model) {
  const SectionDirectoryEntry& first = model.SectionEntry[0];
  const SectionDirectoryEntry& second = model.SectionEntry[1];
  if (first.Id != model.ComplexModelId) return kErrSection1Id;
  if (first.OffsetHigh != 0) return kErrSection1High;
  if (model.SectionSize[0] <= 0) return kErrSection1Size;
  model.SectionData[0] = CopySection(in, model, 0);
  if (second.OffsetHigh != 0) return kErrSection2High;
  if (model.SectionSize[1] <= 0) return kErrSection2Size;
  model.SectionData[1] = CopySection(in, model, 1);
  for (std::size_t i = 2; i < kRawSectionCount; ++i) {
    if (SectionIsCarried(model, i)) model.SectionData[i] = CopySection(in, model, i);
  }
  return kOk;
}

// Each copy goes back one byte before its section, after the blocks, so where copies overlap
// the blocks or each other the later one wins. A section at offset 0 loses the byte that
// would lie before the file.
void WriteSections(ByteWriter& out, const AircraftModel& model) {
  for (std::size_t i = 0; i < kRawSectionCount; ++i) {
    const Bytes& copy = model.SectionData[i];
    if (!SectionIsCarried(model, i) || copy.empty()) continue;
    const std::int64_t start = std::int64_t{model.SectionOffset[i]} - 1;
    const std::size_t skip = start < 0 ? static_cast<std::size_t>(-start) : 0;
    if (skip >= copy.size()) continue;
    out.Seek(static_cast<std::size_t>(start + static_cast<std::int64_t>(skip)));
    out.Raw(std::span<const std::uint8_t>(copy).subspan(skip));
  }
}

// One past the furthest byte the writer puts down: the end of the blocks or of a section copy.
std::int64_t Fs5FileEnd(const AircraftModel& model) {
  std::int64_t end = LaterBlocks(model).back().offset + kDescriptionBlockLength;
  for (std::size_t i = 0; i < kRawSectionCount; ++i) {
    // A section that lay wholly past the end of its file has an empty copy and puts nothing down.
    if (!SectionIsCarried(model, i) || model.SectionData[i].empty()) continue;
    const auto size = static_cast<std::int64_t>(model.SectionData[i].size());
    end = std::max<std::int64_t>(end, std::int64_t{model.SectionOffset[i]} - 1 + size);
  }
  return end;
}

// Grows the image to its final length in one step, so that the field writes that follow only
// fill it in.
void SizeOnce(ByteWriter& out, std::int64_t end) {
  if (end <= 0) return;
  out.Seek(static_cast<std::size_t>(end - 1));
  out.U8(0);
  out.Seek(0);
}

}  // namespace

std::string Fs5AirFileName(const std::string& fileTitle) {
  std::string name = "SIM\\";
  for (const char c : fileTitle) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  name += '\0';
  return FitFixedText(name, 26);
}

std::int64_t Fs5SectionCopyLength(std::int64_t size) {
  return 2 * (1 + RoundHalfEven((static_cast<double>(size) + 1.0) / 2.0));
}

int ReadFs5(std::span<const std::uint8_t> file, AircraftModel& model) { return ReadFs5(ByteReader(file), model); }

int ReadFs5(const ByteReader& in, AircraftModel& model) {
  // Copies of the previous file's sections must never go out with this one.
  for (Bytes& copy : model.SectionData) copy.clear();

  const std::int64_t main = MainOffset(model);
  if (const int error = ReadSlots(in, main, MainBlockHead(), model)) return error;
  // The tank capacities come before the first range check of this run.
  const int mainError = ReadSlots(in, main, MainBlockRest(), model);
  model.RecomputeFuelTotals();
  if (mainError) return mainError;

  const std::int64_t primary = PrimaryOffset(model);
  const int primaryError = ReadSlots(in, primary, PrimaryBlock(), model);
  model.EngineType = EngineTypeForPanel(model.PanelCode);  // the panel code is the first word
  if (primaryError) return primaryError;
  model.AspectRatio = AspectRatioFor(model.WingSpan, model.WingArea);
  model.Mmo = MmoFromKnots(WordToUnsigned(in.I16(primary + kSpeedWordOffset)));

  for (const BlockRun& run : LaterBlocks(model)) {
    if (const int error = ReadSlots(in, run.offset, run.slots, model)) return error;
  }
  return ReadSections(in, model);
}

Bytes WriteFs5(AircraftModel& model, const std::string& fileTitle) {
  model.AirFileName = Fs5AirFileName(fileTitle);
  ByteWriter out;
  SizeOnce(out, Fs5FileEnd(model));
  WriteFs5Head(model, out);
  for (const BlockRun& run : AllBlocks(model)) {
    WriteSlots(out, static_cast<std::size_t>(run.offset), run.slots, model);
  }
  out.Seek(static_cast<std::size_t>(PrimaryOffset(model) + kSpeedWordOffset));
  out.I16(UnsignedToWord(static_cast<std::int32_t>(KnotsFromMmo(model.Mmo))));
  WriteSections(out, model);
  return out.Take();
}

std::vector<std::string> Fs5UnfitFields(const AircraftModel& model) {
  std::vector<std::string> names;
  for (const BlockRun& run : AllBlocks(model)) CollectUnfitSlots(run.slots, model, names);
  if (!FitsUint16(KnotsFromMmo(model.Mmo))) names.push_back("Mmo");
  return names;
}

}  // namespace tavo32
