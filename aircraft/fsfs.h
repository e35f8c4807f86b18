#pragma once
// FSFS aircraft files (FS5 aircraft made with Flight Shop): the FS5-family head, the
// description, a scrambled 262-word parameter block, a scrambled second block that is carried
// through, and, for aircraft with their own aerodynamic data, a raw tail.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32 {

// Reads everything behind the head (ReadSectionTable must have returned 0). 0 on success,
// otherwise 9001..9004; the fields read before the failed check keep their new values.
int ReadFsfs(std::span<const std::uint8_t> file, AircraftModel& model);
int ReadFsfs(const ByteReader& in, AircraftModel& model);

// Draws one scrambling seed in 0 .. 2^31 - 1.
using FsfsSeedDraw = std::function<std::int32_t()>;

// The complete file. Moves the model fields into FsfsWords, draws new FsfsSeed1 and FsfsSeed2
// (from a clock-seeded generator, or from `draw`), and scrambles both blocks with them.
// Values that do not fit their template word are wrapped: callers refuse the save when
// FsfsUnfitFields is not empty.
Bytes WriteFsfs(AircraftModel& model);
Bytes WriteFsfs(AircraftModel& model, const FsfsSeedDraw& draw);

// Moves the template words between FsfsWords and the model fields.
enum class FsfsDirection { WordsToModel = 0, ModelToWords = 1 };
void FsfsTemplate(AircraftModel& model, FsfsDirection direction);

// Names of the fields whose model value cannot be stored in its template word.
std::vector<std::string> FsfsUnfitFields(const AircraftModel& model);

// XORs `words` in place with the keystream of `seed`; the same call scrambles and unscrambles.
void FsfsScramble(std::span<std::int16_t> words, std::int32_t seed);
// Keystream word i of `seed` (i counted from 0).
std::uint16_t FsfsKeystreamWord(std::int32_t seed, int index);

// A seed from a random fraction 0 <= r < 1: r * 2^31 rounded, kept below 2^31.
std::int32_t FsfsSeedFromFraction(double r);

}  // namespace tavo32
