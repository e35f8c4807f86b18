#include "texture/r8tool/conversion.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <new>
#include <thread>

#include <sched.h>

#include "texture/colour_difference.h"
#include "texture/r8tool/input_file.h"
#include "texture/r8tool/output_claims.h"

namespace texfab::r8tool {

namespace fs = std::filesystem;

Converter::Converter(const ConversionSetup& setup) : setup_(setup) {
  if (setup.mapping.map) mapper_ = std::make_unique<PaletteMapper>(setup.palette, setup.mapping.allowed);
}

bool Converter::Convert(const fs::path& in, const fs::path& out, OutputBatch& batch, FileMessages& messages) {
  InputFile file = ReadInputFile(in, kMaxInput);
  if (!file.ok) {
    messages.errors.push_back(in.string() + ": " + file.error);
    return false;
  }
  const std::string why = mapper_ ? MapPicture(file.bytes, in, messages) : ReadIndices(file.bytes, in, messages);
  if (!why.empty()) {
    messages.errors.push_back(in.string() + ": " + why);
    return false;
  }
  const std::vector<std::uint8_t> encoded = EncodeTexture(texture_, setup_.kind, setup_.palette);
  if (encoded.empty()) {
    messages.errors.push_back(out.string() + ": could not encode");
    return false;
  }
  if (std::string failed = batch.Write(out, encoded); !failed.empty()) {
    messages.errors.push_back(out.string() + ": " + failed);
    return false;
  }
  return true;
}

std::string Converter::ReadIndices(std::span<const std::uint8_t> bytes, const fs::path& in, FileMessages& messages) {
  const ReadOutcome read = ReadTexture(bytes, texture_, scratch_);
  const bool picture = read.kind == FileKind::Bmp || read.kind == FileKind::Pcx || read.kind == FileKind::Png;
  if (!read.ok) {
    // A picture in colours is no texture yet, but --map makes one of it.
    if (picture && read.wrongShape && ReadPicture(bytes, picture_).empty() && !picture_.indexed) {
      return "true-colour picture: use --map to map it to the palette";
    }
    return read.error;
  }
  if (!picture) return {};
  const bool known = ReadPicturePalette(bytes, picture_);
  if (known && picture_.indexed &&
      !ShowSameColours(texture_.Pixels(), picture_.palette, picture_.paletteEntries, setup_.palette)) {
    messages.errors.push_back(in.string() + ": warning: its palette is not the texture's; converted by index only "
                              "(use --map to map its colours to the palette)");
  }
  return {};
}

std::string Converter::MapPicture(std::span<const std::uint8_t> bytes, const fs::path& in, FileMessages& messages) {
  std::string why = ReadMapInput(bytes, setup_.palette, picture_);
  if (!why.empty()) return why;
  indices_.resize(picture_.pixels.size());
  if (setup_.mapping.dither) {
    mapper_->MapDithered(picture_.pixels, kPictureSide, indices_);
  } else if (picture_.indexed) {
    mapper_->MapIndexed(picture_.indices, picture_.palette, indices_);
  } else {
    mapper_->Map(picture_.pixels, indices_);
  }
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    texture_.CopyRowIn(y, indices_.data() + static_cast<std::size_t>(y) * R8Bitmap::kSide);
  }
  if (setup_.mapping.report) {
    const MappingError e = MeasureMappingError(picture_.pixels, indices_, setup_.palette, kPictureSide);
    char line[200];
    std::snprintf(line, sizeof line,
                  ": mapped to the palette, %s: mean CIEDE2000 %.2f per pixel, %.2f after a 4 x 4 blur, maximum %.2f",
                  setup_.mapping.dither ? "dithered" : "not dithered", e.mean, e.blurred, e.max);
    messages.report = in.string() + line;
  }
  return {};
}

namespace {

// Runs convert(converter, job) for each of the jobs on up to threads threads, each with its own
// converter.
template <typename Convert>
void ConvertEach(std::span<const std::size_t> jobs, const ConversionSetup& setup, unsigned threads, Convert convert) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    Converter converter(setup);
    for (std::size_t k = next++; k < jobs.size(); k = next++) convert(converter, jobs[k]);
  };
  const unsigned helpers = std::min<std::size_t>(threads, jobs.size()) > 1
                               ? static_cast<unsigned>(std::min<std::size_t>(threads, jobs.size())) - 1
                               : 0;
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (unsigned t = 0; t < helpers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace

unsigned UsableCpus() {
  // The CPUs this process may run on (taskset, cgroups' cpusets), not all the machine has.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    if (const int count = CPU_COUNT(&allowed); count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned DefaultThreads(std::size_t jobs) {
  // Decoding and encoding are quick next to the file system's work, which a few threads already
  // keep busy; more only crowd a shared machine.
  constexpr unsigned kMost = 4;
  const unsigned cores = UsableCpus();
  return static_cast<unsigned>(std::min<std::size_t>({kMost, cores, std::max<std::size_t>(jobs, 1)}));
}

std::size_t ConvertAll(std::span<const ConversionJob> jobs, std::span<const fs::path> inputs,
                       const ConversionSetup& setup, OutputBatch& batch, unsigned threads,
                       std::vector<FileMessages>& messages) {
  messages.assign(jobs.size(), {});
  OutputClaims claims(inputs);
  std::vector<OutputClaims::Place> places;
  places.reserve(jobs.size());
  std::vector<char> done(jobs.size(), 0);
  // The first job for each output place goes in the first round; a later job for the same place
  // only runs if no earlier one has made that output, as in a conversion one file after another.
  std::map<OutputClaims::Place, std::size_t> firstFor;
  std::vector<std::size_t> firstRound, laterRound;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    places.push_back(claims.PlaceOf(jobs[i].out));
    if (auto conflict = claims.InputConflict(jobs[i].in, jobs[i].out, places[i])) {
      messages[i].errors.push_back(jobs[i].in.string() + ": " + *conflict);
      continue;
    }
    (firstFor.emplace(places[i], i).second ? firstRound : laterRound).push_back(i);
  }
  auto convert = [&](Converter& converter, std::size_t i) {
    try {
      done[i] = converter.Convert(jobs[i].in, jobs[i].out, batch, messages[i]) ? 1 : 0;
    } catch (const std::bad_alloc&) {  // on a worker thread: report it for this file
      messages[i].errors.push_back(jobs[i].in.string() + ": out of memory");
    }
  };
  ConvertEach(firstRound, setup, threads, convert);

  std::map<OutputClaims::Place, std::size_t> madeBy;
  for (std::size_t i : firstRound) {
    if (done[i]) madeBy.emplace(places[i], i);
  }
  if (!laterRound.empty()) {
    Converter converter(setup);
    for (std::size_t i : laterRound) {
      if (auto earlier = madeBy.find(places[i]); earlier != madeBy.end()) {
        messages[i].errors.push_back(jobs[i].in.string() + ": " + jobs[i].out.string() + " was just made from " +
                                     jobs[earlier->second].in.string() + "; convert this file on its own");
        continue;
      }
      convert(converter, i);
      if (done[i]) madeBy.emplace(places[i], i);
    }
  }
  return static_cast<std::size_t>(std::count(done.begin(), done.end(), 0));
}

}  // namespace texfab::r8tool
