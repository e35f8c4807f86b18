#pragma once
// FS5.0, FS5.0a and FS5.1 aircraft files: the FS5-family head, fixed-layout blocks of flight
// dynamics, and up to four raw sections that are carried through without interpretation.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32 {

// Reads the blocks behind the head (ReadSectionTable must have returned 0 for this file and
// model) and copies sections 1 to 4. 0 on success, otherwise the number of the first failed
// check; the fields read before it keep their new values.
int ReadFs5(std::span<const std::uint8_t> file, AircraftModel& model);
int ReadFs5(const ByteReader& in, AircraftModel& model);

// The complete file for model.FileVersion (49, 50 or 51). Sets AirFileName from `fileTitle`
// (the output's name with its extension) first; nothing else of the model changes. Values that
// do not fit their file field are wrapped: callers refuse the save when Fs5UnfitFields is not
// empty.
Bytes WriteFs5(AircraftModel& model, const std::string& fileTitle);

// Names of the fields whose model value cannot be stored in its FS5 file field.
std::vector<std::string> Fs5UnfitFields(const AircraftModel& model);

// "SIM\" + the title in upper case + NUL, cut or blank padded to 26 characters.
std::string Fs5AirFileName(const std::string& fileTitle);

// Number of bytes kept for a raw section of `size` bytes: two per word, one word more than
// half the size (plus one) rounded half-to-even.
std::int64_t Fs5SectionCopyLength(std::int64_t size);

}  // namespace tavo32
