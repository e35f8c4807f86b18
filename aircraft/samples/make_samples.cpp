// Writes every sample aircraft file into the folder given as the only argument.
#include <cstdio>
#include <filesystem>

#include "fileio/file_writer.h"
#include "aircraft/samples/sample_aircraft.h"

// Returns 2 for a wrong argument count, 1 if at least one sample could not be written, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_aircraft_samples OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  int status = 0;
  for (const auto& sample : tavo32::samples::SampleFiles()) {
    const auto bytes = tavo32::samples::SampleFileBytes(sample);
    // A failed write is reported and remembered in status, and the loop goes on to the remaining
    // samples.
    if (const tavo32::WriteOutcome written = tavo32::WriteFileSafely(dir / sample.fileName, bytes); !written.ok) {
      std::fprintf(stderr, "%s\n", written.Message().c_str());
      status = 1;
    } else {
      std::printf("%s  %zu bytes  %s\n", sample.fileName, bytes.size(), sample.description);
    }
  }
  return status;
}
