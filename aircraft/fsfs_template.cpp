/*
 * Carries values both ways between the numbered words of FsfsWords and the named model fields. One
 * table pairs a field with its first word and a conversion rule; loading, storing and the fit
 * check all walk it, so a row added there takes part in all three. Loading also derives the wing
 * geometry, MGTOW and the fuel values and unpacks the text lines. Storing writes back just the
 * table fields and the text, so words without a row keep their old value. Storing wraps what does
 * not fit, so the fit check has to come first.
 */
#include "aircraft/fsfs_template.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "aircraft/fsfs.h"
#include "aircraft/layout.h"
#include "aircraft/numeric.h"

namespace tavo32 {
namespace fsfs {
namespace {

// How a template word becomes a model value and back.
enum class WordRule : std::uint8_t {
  Copy,
  Negate,
  NegateThird,  // location triple: the fore/aft value is stored with the opposite sign
  Unsigned,
  Long,         // two words, low first, per element
  Scaled,       // model = word / den x num, word = model x den / num, both rounded
};

constexpr int kAnyEngine = -1;

// A table row. It reuses FieldSlot with an offset counted in words, so the byte-based helpers such
// as End() give no meaningful result for these slots.
struct TemplateWord {
  FieldSlot field;  // its offset is the index of the first word
  WordRule rule = WordRule::Copy;
  double num = 1.0;
  double den = 1.0;
  int engine = kAnyEngine;  // the EngineType the word belongs to, or any
};

constexpr TemplateWord Word(FieldSlot field, WordRule rule = WordRule::Copy) { return {field, rule}; }
// The model unit comes first, the word unit second. Scaled(Mmo, 2048, 1000) turns word 820 into
// 820 / 1000 x 2048 = 1679.36, stored as 1679; writing gives 1679 x 1000 / 2048 = 819.8, which
// rounds back to 820.
constexpr TemplateWord Scaled(FieldSlot field, double num, double den) {
  return {field, WordRule::Scaled, num, den};
}
// Two rows may share a word as long as their engine types differ, as ShaftHP and N1ThrustRaw do
// with word 49.
constexpr TemplateWord EngineWord(FieldSlot field, int engineType) {
  return {field, WordRule::Copy, 1.0, 1.0, engineType};
}

// Drag coefficients are stored as coefficient x 1000.
constexpr double kPerMille = 1000.0;

// EngineType must stay ahead of the EngineWord rows: loading fills the model row by row, and
// Applies reads the EngineType that word 47 has just set. Placed later, the rows would be chosen
// by the value the model held before. Gaps such as word 25 have no row, so they are neither loaded
// nor changed on storing.
constexpr TemplateWord kTemplate[] = {
    Word(TAVO32_SLOT(PilotLoc, 0)),
    Word(TAVO32_SLOT(NoseScrapeLoc, 3)),
    Word(TAVO32_SLOT(TailScrapeLoc, 6)),
    Word(TAVO32_SLOT(WingScrapeLoc, 9)),
    Word(TAVO32_SLOT(MainGearLoc, 12)),
    Word(TAVO32_SLOT(CentreGearLoc, 15)),
    Word(TAVO32_SLOT(AileronSens, 18)),
    Word(TAVO32_SLOT(ElevatorSens, 19)),
    Word(TAVO32_SLOT(RudderSens, 20)),
    Word(TAVO32_SLOT(WingSpan, 21)),
    Word(TAVO32_SLOT(AspectRatio, 22)),
    Word(TAVO32_SLOT(WingLocn, 23), WordRule::Negate),
    Word(TAVO32_SLOT(Dihedral, 24)),
    Word(TAVO32_SLOT(StabLocn, 26), WordRule::Negate),
    Word(TAVO32_SLOT(StabArea, 27)),
    Word(TAVO32_SLOT(StabSpan, 28)),
    Word(TAVO32_SLOT(TailLocn, 29), WordRule::Negate),
    Word(TAVO32_SLOT(TailArea, 30)),
    Word(TAVO32_SLOT(Canard, 31)),
    Scaled(TAVO32_SLOT(RetractGear, 32), 256.0, 1.0),
    Word(TAVO32_SLOT(MGLW, 33), WordRule::Long),
    Word(TAVO32_SLOT(ZFW, 35), WordRule::Long),
    Word(TAVO32_SLOT(FuelMainTotal, 37), WordRule::Unsigned),
    Word(TAVO32_SLOT(FuelAuxTotal, 38), WordRule::Unsigned),
    Scaled(TAVO32_SLOT(Mmo, 39), 2048.0, kPerMille),
    Word(TAVO32_SLOT(FlightModel, 40)),
    Word(TAVO32_SLOT(PitchMOI, 41), WordRule::Long),
    Word(TAVO32_SLOT(RollMOI, 43), WordRule::Long),
    Word(TAVO32_SLOT(YawMOI, 45), WordRule::Long),
    Word(TAVO32_SLOT(EngineType, 47)),
    Word(TAVO32_SLOT(NumEngines, 48)),
    EngineWord(TAVO32_SLOT(ShaftHP, 49), 0),
    EngineWord(TAVO32_SLOT(N1ThrustRaw, 49), 1),
    EngineWord(TAVO32_SLOT(PropDiam, 50), 0),
    EngineWord(TAVO32_SLOT(N1SpecFC, 51), 1),
    EngineWord(TAVO32_SLOT(HighRPM, 52), 0),
    EngineWord(TAVO32_SLOT(N1TempScalar, 52), 1),
    EngineWord(TAVO32_SLOT(ROTempScal, 53), 0),
    EngineWord(TAVO32_SLOT(OilPressScal, 53), 1),
    EngineWord(TAVO32_SLOT(ROPressScal, 54), 0),
    EngineWord(TAVO32_SLOT(OilPressLimit1, 54), 1),
    EngineWord(TAVO32_SLOT(EGTScalar, 55), 0),
    Word(TAVO32_SLOT(Eng1Loc, 56), WordRule::NegateThird),
    Word(TAVO32_SLOT(Eng2Loc, 59), WordRule::NegateThird),
    Word(TAVO32_SLOT(Eng3Loc, 62), WordRule::NegateThird),
    Word(TAVO32_SLOT(Eng4Loc, 65), WordRule::NegateThird),
    Word(TAVO32_SLOT(StallClean, 68)),
    Word(TAVO32_SLOT(StallDirty, 69)),
    Word(TAVO32_SLOT(FsfsWord70, 70)),
    Word(TAVO32_SLOT(FsfsWord71, 71)),
    Scaled(TAVO32_SLOT(CdZeroLift, 72), 2048.0, kPerMille),
    Scaled(TAVO32_SLOT(CdInduced, 73), 8192.0, kPerMille),
    Scaled(TAVO32_SLOT(CdFlaps, 74), 2048.0, kPerMille),
    Scaled(TAVO32_SLOT(CdSpoiler, 75), 2048.0, kPerMille),
    Scaled(TAVO32_SLOT(CdGear, 76), 2048.0, kPerMille),
    Word(TAVO32_SLOT(FlapMoment, 77)),
    Word(TAVO32_SLOT(GearMoment, 78)),
    Word(TAVO32_SLOT(FsfsWord79, 79)),
    Word(TAVO32_SLOT(FsPitchScalar, 80)),
    Word(TAVO32_SLOT(FsRollScalar, 81)),
    Word(TAVO32_SLOT(FsYawScalar, 82)),
    Word(TAVO32_SLOT(FsRollStab, 83)),
    Word(TAVO32_SLOT(FsPitchStab, 84)),
    Word(TAVO32_SLOT(FsYawStab, 85)),
    Word(TAVO32_SLOT(Colours, 86)),
};

constexpr int kPerfSpecFirstWord = 102;
constexpr int kPerfSpecLineWords = 20;
constexpr std::size_t kPerfSpecLineChars = 40;

// An EngineType other than 0 or 1 skips the EngineWord rows altogether, leaving their fields and
// words as they were.
bool Applies(const TemplateWord& entry, const AircraftModel& model) {
  return entry.engine == kAnyEngine || entry.engine == model.EngineType;
}

int WordsPerElement(const TemplateWord& entry) { return entry.rule == WordRule::Long ? 2 : 1; }

// Element 2 is the third of a triple: Eng1Loc flips the sign of word 58 and copies words 56 and
// 57.
bool Negated(const TemplateWord& entry, std::int32_t element) {
  return entry.rule == WordRule::Negate || (entry.rule == WordRule::NegateThird && element == 2);
}

// A value past its model field is held at the nearest value the field can take.
std::int64_t ClampToModelCell(std::int64_t value, ModelCell cell) {
  switch (cell) {
    case ModelCell::U8: return std::clamp<std::int64_t>(value, 0, 255);
    case ModelCell::I16: return std::clamp<std::int64_t>(value, -32768, 32767);
    case ModelCell::I32:
      return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
    case ModelCell::String: return 0;
  }
  return 0;
}

// Works in 64 bits so that negating cannot overflow: word -32768 becomes 32768, which WordsToModel
// then clamps to 32767 for a 16-bit field.
std::int64_t ModelValueFromWords(const TemplateWord& entry, std::int32_t element, const std::int16_t* w) {
  switch (entry.rule) {
    case WordRule::Unsigned: return WordToUnsigned(w[0]);
    case WordRule::Long: return JoinLong(w[0], w[1]);
    // The division is done in floating point because den is a double; in integers 820 / 1000 would
    // already be 0.
    case WordRule::Scaled: return RoundHalfEven(w[0] / entry.den * entry.num);
    default: return Negated(entry, element) ? -std::int64_t{w[0]} : w[0];
  }
}

// The word an element goes into (for Long, the 32-bit value itself), before any fit check.
std::int64_t WordValueFromModel(const TemplateWord& entry, std::int32_t element, std::int64_t value) {
  // The inverse of ModelValueFromWords, but without a clamp, so a value too large for its word
  // stays visible to the fit check.
  switch (entry.rule) {
    case WordRule::Scaled: return RoundHalfEven(static_cast<double>(value) * entry.den / entry.num);
    case WordRule::Unsigned:
    case WordRule::Long: return value;
    default: return Negated(entry, element) ? -value : value;
  }
}

// Judges the converted value, not the model's own. A Negate field at -32768 needs word 32768, one
// past the signed limit, so it does not fit although the model value is a valid 16-bit number.
bool WordValueFits(const TemplateWord& entry, std::int64_t word) {
  switch (entry.rule) {
    case WordRule::Unsigned: return FitsUint16(word);
    case WordRule::Long: return FitsInt32(word);
    default: return FitsInt16(word);
  }
}

// Half of an unsigned total, rounded, as an unsigned tank word.
std::int16_t HalfTank(std::int32_t total) {
  // Dividing by 2.0 keeps the half of an odd total for the rounding. Both tanks of a pair get this
  // same word, so with an odd total their sum differs from it by one.
  return UnsignedToWord(static_cast<std::int32_t>(RoundHalfEven(total / 2.0)));
}

// Chord and area follow from span and aspect ratio; a zero ratio gives 0 for both.
void DeriveWingGeometry(AircraftModel& model) {
  // WingSpan must already be loaded. With span 432 and ratio 600 the chord is 432 / 600 x 100 = 72
  // and the area 432 x 432 / 600 / 144 x 100 = 216.
  const std::int16_t ratio = model.FsfsWords[22];
  if (ratio == 0) {
    model.WingMChord = 0;
    model.WingArea = 0;
    return;
  }
  const double span = model.WingSpan;
  // A small ratio can push the chord past 16 bits: span 1000 with ratio 1 gives 100000, which is
  // held at 32767.
  model.WingMChord = static_cast<std::int16_t>(
      ClampToModelCell(RoundHalfEven(span / ratio * 100.0), ModelCell::I16));
  model.WingArea = static_cast<std::int32_t>(
      ClampToModelCell(RoundHalfEven(span * span / ratio / 144.0 * 100.0), ModelCell::I32));
}

void WordsToModel(AircraftModel& model) {
  for (const TemplateWord& entry : kTemplate) {
    if (!Applies(entry, model)) continue;
    const int step = WordsPerElement(entry);
    for (std::int32_t i = 0; i < entry.field.count; ++i) {
      // This is a word index, not a byte offset. MGLW starts at 33 and, being Long, takes words 33
      // and 34.
      const std::int16_t* w = &model.FsfsWords[static_cast<std::size_t>(entry.field.offset + i * step)];
      SetSlotValue(entry.field, model, i, ClampToModelCell(ModelValueFromWords(entry, i, w), entry.field.model));
    }
  }
  // The derived values need the loaded fields, so they follow the loop. They have no row in the
  // table: a change to WingArea, MGTOW, TankCap or FuelTotal does not reach the words, and the
  // next load replaces it.
  DeriveWingGeometry(model);
  model.MGTOW = model.MGLW;
  model.TankCap[0] = model.TankCap[1] = HalfTank(model.FuelMainTotal);
  model.TankCap[2] = model.TankCap[3] = HalfTank(model.FuelAuxTotal);
  model.FuelTotal = model.FuelMainTotal + model.FuelAuxTotal;

  for (std::size_t line = 0; line < model.PerfSpecLines.size(); ++line) {
    std::string text;
    for (int k = 0; k < kPerfSpecLineWords; ++k) {
      const auto word = static_cast<std::uint16_t>(
          model.FsfsWords[static_cast<std::size_t>(kPerfSpecFirstWord) + line * kPerfSpecLineWords + k]);
      // Low byte first: word 0x4241 yields 'A' and then 'B'.
      text += static_cast<char>(word & 0xFF);
      text += static_cast<char>(word >> 8);
    }
    // The line keeps its full 40 characters, including any blanks or zero bytes the words held.
    model.PerfSpecLines[line] = text;
  }
}

// The model's current EngineType decides which fields fill the shared words 49 to 55. A word that
// type has no row for, such as 50 with type 1, keeps what it held.
void ModelToWords(AircraftModel& model) {
  for (const TemplateWord& entry : kTemplate) {
    if (!Applies(entry, model)) continue;
    const int step = WordsPerElement(entry);
    for (std::int32_t i = 0; i < entry.field.count; ++i) {
      std::int16_t* w = &model.FsfsWords[static_cast<std::size_t>(entry.field.offset + i * step)];
      const std::int64_t word = WordValueFromModel(entry, i, SlotValue(entry.field, model, i));
      if (entry.rule == WordRule::Long) {
        const WordPair pair = SplitLong(static_cast<std::int32_t>(word));
        w[0] = pair.low;
        w[1] = pair.high;
      } else if (entry.rule == WordRule::Unsigned) {
        w[0] = UnsignedToWord(static_cast<std::int32_t>(word));
      } else {
        // The cast wraps instead of clamping: 40000 becomes -25536. CollectUnfitTemplateFields
        // names such a field beforehand.
        w[0] = static_cast<std::int16_t>(word);
      }
    }
  }
  for (std::size_t line = 0; line < model.PerfSpecLines.size(); ++line) {
    // The loop below reads characters 0 to 39, so the fitted text must hold at least 40, however
    // short the model's line is.
    const std::string text = FitFixedText(model.PerfSpecLines[line], kPerfSpecLineChars);
    for (int k = 0; k < kPerfSpecLineWords; ++k) {
      // Without unsigned char, a negative char in the low half would widen with its upper bits set
      // and swamp the high character in the OR. 'A' and 'B' pack to 0x4241.
      const auto low = static_cast<unsigned char>(text[static_cast<std::size_t>(2 * k)]);
      const auto high = static_cast<unsigned char>(text[static_cast<std::size_t>(2 * k + 1)]);
      model.FsfsWords[static_cast<std::size_t>(kPerfSpecFirstWord) + line * kPerfSpecLineWords + k] =
          static_cast<std::int16_t>(low | (high << 8));
    }
  }
}

}  // namespace

// Uses the same conversion as ModelToWords, so the values judged are those that would be written.
// Rows of the other engine type are skipped because they are not written either. The text lines
// are not looked at.
void CollectUnfitTemplateFields(const AircraftModel& model, std::vector<std::string>& names) {
  for (const TemplateWord& entry : kTemplate) {
    if (!Applies(entry, model)) continue;
    for (std::int32_t i = 0; i < entry.field.count; ++i) {
      if (WordValueFits(entry, WordValueFromModel(entry, i, SlotValue(entry.field, model, i)))) continue;
      std::string name = entry.field.name;
      if (entry.field.count > 1) name += "[" + std::to_string(i) + "]";
      names.push_back(std::move(name));
    }
  }
}

}  // namespace fsfs

// Loading leaves FsfsWords untouched; storing changes nothing but FsfsWords.
void FsfsTemplate(AircraftModel& model, FsfsDirection direction) {
  if (direction == FsfsDirection::WordsToModel) {
    fsfs::WordsToModel(model);
  } else {
    fsfs::ModelToWords(model);
  }
}

}  // namespace tavo32
