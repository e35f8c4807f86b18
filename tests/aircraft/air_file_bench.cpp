// Reading and writing each sample aircraft from memory, against copying the same bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/open_save.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  std::string name;
  tavo32::Bytes bytes;
};

// Files that cannot be read are left out and their error text is dropped, so a missing benchmark
// name points to an unreadable sample.
std::vector<Sample> LoadSamples() {
  std::vector<Sample> out;
  for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft")) {
    if (entry.path().extension() != ".air") continue;
    Sample s{entry.path().filename().string(), {}};
    std::string error;
    if (tavo32::ReadWholeFile(entry.path(), s.bytes, error)) out.push_back(std::move(s));
  }
  return out;
}

void ReadWrite(benchmark::State& state, const Sample* sample) {
  for (auto _ : state) {
    // A fresh model in each round keeps one read from building on the fields of the last.
    tavo32::AircraftModel model;
    const tavo32::OpenResult opened = tavo32::OpenAircraft(sample->bytes, model);
    tavo32::Bytes out;
    const tavo32::SaveResult saved = tavo32::BuildAircraftFile(model, sample->name, out);
    // Makes the result count as used, so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(out.data());
    if (!opened.ok() || !saved.ok) state.SkipWithError("sample does not open or save");
  }
  state.SetItemsProcessed(state.iterations());  // files per second
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample->bytes.size()));
}

// The baseline: one allocation and copy of the same bytes, to set against ReadWrite for the same
// sample.
void CopyBytes(benchmark::State& state, const Sample* sample) {
  for (auto _ : state) {
    tavo32::Bytes copy = sample->bytes;
    benchmark::DoNotOptimize(copy.data());
    // Forces the copied bytes to count as written to memory.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample->bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  // The registered benchmarks keep pointers to these elements, so the vector must stay alive and
  // unchanged until the run is over.
  static const std::vector<Sample> samples = LoadSamples();
  for (const Sample& s : samples) {
    benchmark::RegisterBenchmark(("ReadWrite/" + s.name).c_str(), ReadWrite, &s);
    benchmark::RegisterBenchmark(("Copy/" + s.name).c_str(), CopyBytes, &s);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
