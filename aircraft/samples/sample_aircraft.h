#pragma once
// The sample aircraft the project ships in samples/aircraft/: plausible, invented aircraft
// (a small piston single, a twin jet, a glider) dressed as files of each version. The
// generator writes them; tests, the benchmark and the fuzz seeds read them back.

#include <span>
#include <string>

#include "aircraft/bytes.h"
#include "aircraft/model.h"

namespace tavo32::samples {

// Version-neutral aircraft: every parameter in FS6 file units (the FS5 and FSFS dressings convert
// the few that those files keep in other units), no file image.
AircraftModel PistonSingle();
AircraftModel TwinJet();
AircraftModel Glider();

struct SampleFile {
  const char* fileName;        // in samples/aircraft/
  const char* description;
  AircraftModel (*build)();    // the model as a reader would leave it, FileVersion set
};

std::span<const SampleFile> SampleFiles();

// The file's bytes: the writer of its version, with fixed seeds for FSFS so that the
// samples are reproducible.
Bytes SampleFileBytes(const SampleFile& sample);

}  // namespace tavo32::samples
