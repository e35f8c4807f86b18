#pragma once
// Version detection and the head shared by the FS5 family (FS5.0, FS5.0a, FS5.1, FSFS):
// file header, section directory and identification block.

#include <cstdint>
#include <span>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32 {

// A version code of the table (aircraft/versions.h), or kVersionUnsupported, from a few words
// at fixed places.
int DetectVersion(std::span<const std::uint8_t> file);

// Offset of the identification block: 12 + 6 * min(SectionCount, 5).
std::int64_t IdentBlockOffset(const AircraftModel& model);
// Offset of the main block that follows the head (identification block + 102).
std::int64_t MainBlockOffset(const AircraftModel& model);

// For the FS5 family: fills the head fields; returns 0, 99 (shorter than 1000 bytes),
// 98 (directory head word wrong) or 97 (more than five or a negative number of entries).
int ReadSectionTable(std::span<const std::uint8_t> file, AircraftModel& model);
int ReadSectionTable(const ByteReader& in, AircraftModel& model);

// Writes the head at the writer's position, without gaps, in file order.
void WriteFs5Head(const AircraftModel& model, ByteWriter& out);

}  // namespace tavo32
