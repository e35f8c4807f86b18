// Arbitrary bytes through version detection, the reader of the detected version and a write
// of whatever the read left in the model; the written file is read once more.
#include <cstddef>
#include <cstdint>
#include <span>

#include "aircraft/fs5.h"
#include "aircraft/fs6.h"
#include "aircraft/fsfs.h"
#include "aircraft/open_save.h"

namespace {

tavo32::Bytes WriteAny(tavo32::AircraftModel& model) {
  using namespace tavo32;
  if (IsFs5Version(model.FileVersion)) return WriteFs5(model, "FUZZ.AIR");
  if (model.FileVersion == kVersionFsfs) return WriteFsfs(model, [] { return std::int32_t{0x2545F491}; });
  return WriteFs6(model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo32;
  const std::span<const std::uint8_t> file(data, size);
  AircraftModel model;
  OpenAircraft(file, model);
  if (model.FileVersion == kVersionUnsupported) return 0;
  if (model.FileVersion != kVersionFsfs) model.DeriveFlightModel();
  (void)UnfitFields(model, model.FileVersion);
  const Bytes written = WriteAny(model);
  AircraftModel again;
  OpenAircraft(written, again);
  return 0;
}
