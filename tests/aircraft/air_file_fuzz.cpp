// Arbitrary bytes through version detection, the reader of the detected version and a write
// of whatever the read left in the model; the written file is read once more.
#include <cstddef>
#include <cstdint>
#include <span>

#include "aircraft/fsfs.h"
#include "aircraft/open_save.h"
#include "aircraft/versions.h"

namespace {

tavo32::Bytes WriteAny(tavo32::AircraftModel& model, const tavo32::FileVersionInfo& version) {
  using namespace tavo32;
  // Fixed seeds, so that a finding replays.
  if (IsFsfsVersion(version.code)) return WriteFsfs(model, [] { return std::int32_t{0x2545F491}; });
  return version.write(model, "FUZZ.AIR");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo32;
  const std::span<const std::uint8_t> file(data, size);
  AircraftModel model;
  OpenAircraft(file, model);
  const FileVersionInfo* version = FindFileVersion(model.FileVersion);
  if (version == nullptr) return 0;
  if (!version->fsfsTemplate) model.DeriveFlightModel();
  (void)version->unfitFields(model);
  const Bytes written = WriteAny(model, *version);
  AircraftModel again;
  OpenAircraft(written, again);
  return 0;
}
