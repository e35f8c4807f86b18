#pragma once
// FS6 aircraft files: a chain of tagged records (32-bit identifier, 32-bit length, data).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32 {

// 0 when the whole file was read, otherwise the number of the first failed check.
int ReadFs6(std::span<const std::uint8_t> file, AircraftModel& model);
int ReadFs6(const ByteReader& in, AircraftModel& model);

// The complete file, rebuilt from the model in the fixed record order.
Bytes WriteFs6(const AircraftModel& model);

// Names of the fields whose model value cannot be stored in its FS6 file field.
std::vector<std::string> Fs6UnfitFields(const AircraftModel& model);

// Identifiers of the records WriteFs6 writes for this model, in order.
std::vector<std::int32_t> Fs6RecordOrder(const AircraftModel& model);

}  // namespace tavo32
