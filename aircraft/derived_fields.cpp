#include "aircraft/derived_fields.h"

#include "aircraft/numeric.h"

namespace tavo32 {

void DeriveEditorFields(AircraftModel& m) {
  const int version = m.FileVersion;
  if (!IsFsfsVersion(version)) m.DeriveFlightModel();  // FSFS files store theirs
  if (!HasFs6Records(version)) {
    // Older formats have no such flags: flaps and spoilers count as fitted.
    m.SpoilerFit = 1;
    m.FlapFit = 1;
  }
  if (m.EngineType == 1 && HasFanThrust(version)) {
    // FSFS holds pounds as an unsigned word; FS6 holds units of 3500 / 256 pounds, shown to
    // the nearest hundred.
    m.N1ThrustMax = version == kVersionFsfs
                        ? WordToUnsigned(m.N1ThrustRaw)
                        : static_cast<std::int32_t>(RoundHalfEven(m.N1ThrustRaw / 256.0 * 35.0) * 100);
  } else if (m.EngineType == 0) {
    m.N1ThrustMax = m.ShaftHP;
  }
}

}  // namespace tavo32
