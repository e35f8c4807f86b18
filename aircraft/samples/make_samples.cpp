// Writes every sample aircraft file into the folder given as the only argument.
#include <cstdio>
#include <filesystem>

#include "aircraft/open_save.h"
#include "aircraft/samples/sample_aircraft.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_aircraft_samples OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  int status = 0;
  for (const auto& sample : tavo32::samples::SampleFiles()) {
    std::string error;
    const auto bytes = tavo32::samples::SampleFileBytes(sample);
    if (!tavo32::WriteFileAtomically(dir / sample.fileName, bytes, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      status = 1;
    } else {
      std::printf("%s  %zu bytes  %s\n", sample.fileName, bytes.size(), sample.description);
    }
  }
  return status;
}
