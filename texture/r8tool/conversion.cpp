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

// Keeps a reference to setup, which must outlive the converter. Whether mapper_ is null later
// decides between mapping and plain decoding.
Converter::Converter(const ConversionSetup& setup) : setup_(setup) {
  if (setup.mapping.map) mapper_ = std::make_unique<PaletteMapper>(setup.palette, setup.mapping.allowed);
}

namespace {

// Running short of memory on a worker thread fails the file at hand, with the reason.
void ReportOutOfMemory(ConversionTask& task) {
  task.messages.errors.push_back(task.in.string() + ": out of memory");
  task.done = false;
}

}  // namespace

std::size_t Converter::GroupSize() const {
  return mapper_ && setup_.mapping.dither ? PaletteMapper::kDitherLanes : 1;
}

void Converter::Convert(std::span<ConversionTask> tasks, OutputBatch& batch) {
  if (mapper_) {
    for (std::size_t first = 0; first < tasks.size(); first += GroupSize()) {
      ConvertMapped(tasks.subspan(first, std::min(GroupSize(), tasks.size() - first)), batch);
    }
    return;
  }
  for (ConversionTask& task : tasks) {
    try {
      ConvertOne(task, batch);
    } catch (const std::bad_alloc&) {
      ReportOutOfMemory(task);
    }
  }
}

void Converter::ConvertOne(ConversionTask& task, OutputBatch& batch) {
  InputFile file = ReadInputFile(task.in, kMaxInput);
  if (!file.ok) {
    task.messages.errors.push_back(task.in.string() + ": " + file.error);
    return;
  }
  if (const std::string why = ReadIndices(file.bytes, task.in, task.messages); !why.empty()) {
    task.messages.errors.push_back(task.in.string() + ": " + why);
    return;
  }
  task.done = Deliver(task, batch);
}

void Converter::ConvertMapped(std::span<ConversionTask> tasks, OutputBatch& batch) {
  if (mapped_.size() < tasks.size()) mapped_.resize(tasks.size());
  // Every file read first, each into a buffer of its own; then their pictures mapped; then each
  // encoded and handed over, in order.
  std::vector<std::size_t> read;  // into tasks and mapped_ alike
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    try {
      if (ReadForMapping(tasks[i], mapped_[i])) read.push_back(i);
    } catch (const std::bad_alloc&) {
      ReportOutOfMemory(tasks[i]);
    }
  }
  try {
    if (setup_.mapping.dither) {
      std::vector<PaletteMapper::DitherPicture> pictures;
      for (std::size_t i : read) pictures.push_back({mapped_[i].picture.pixels, mapped_[i].indices});
      mapper_->MapDitheredTogether(pictures, kPictureSide);
    } else {
      for (std::size_t i : read) {
        Mapped& m = mapped_[i];
        if (m.picture.indexed) {
          mapper_->MapIndexed(m.picture.indices, m.picture.palette, m.indices);
        } else {
          mapper_->Map(m.picture.pixels, m.indices);
        }
      }
    }
  } catch (const std::bad_alloc&) {
    for (std::size_t i : read) ReportOutOfMemory(tasks[i]);
    return;
  }
  for (std::size_t i : read) {
    try {
      TakeMapped(mapped_[i], tasks[i]);
      tasks[i].done = Deliver(tasks[i], batch);
    } catch (const std::bad_alloc&) {
      ReportOutOfMemory(tasks[i]);
    }
  }
}

bool Converter::ReadForMapping(ConversionTask& task, Mapped& mapped) {
  InputFile file = ReadInputFile(task.in, kMaxInput);
  std::string why = file.ok ? ReadMapInput(file.bytes, setup_.palette, mapped.picture) : file.error;
  if (!why.empty()) {
    task.messages.errors.push_back(task.in.string() + ": " + why);
    return false;
  }
  mapped.indices.resize(mapped.picture.pixels.size());
  return true;
}

bool Converter::Deliver(ConversionTask& task, OutputBatch& batch) {
  const std::vector<std::uint8_t> encoded = EncodeTexture(texture_, setup_.kind, setup_.palette);
  if (encoded.empty()) {
    task.messages.errors.push_back(task.out.string() + ": could not encode");
    return false;
  }
  if (std::string failed = batch.Write(task.out, encoded); !failed.empty()) {
    task.messages.errors.push_back(task.out.string() + ": " + failed);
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

void Converter::TakeMapped(const Mapped& mapped, ConversionTask& task) {
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    texture_.CopyRowIn(y, mapped.indices.data() + static_cast<std::size_t>(y) * R8Bitmap::kSide);
  }
  if (setup_.mapping.report) {
    const MappingError e = MeasureMappingError(mapped.picture.pixels, mapped.indices, setup_.palette, kPictureSide);
    char line[200];
    std::snprintf(line, sizeof line,
                  ": mapped to the palette, %s: mean CIEDE2000 %.2f per pixel, %.2f after a 4 x 4 blur, maximum %.2f",
                  setup_.mapping.dither ? "dithered" : "not dithered", e.mean, e.blurred, e.max);
    task.messages.report = task.in.string() + line;
  }
}

namespace {

// Runs convert(converter, group) for the jobs on up to threads threads, each with its own
// converter, in groups of consecutive jobs of up to the converter's group size (fewer where there
// are too few jobs to keep every thread busy).
template <typename Convert>
void ConvertEach(std::span<const std::size_t> jobs, const ConversionSetup& setup, unsigned threads, Convert convert) {
  std::atomic<std::size_t> next{0};
  const std::size_t workers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(jobs.size(), 1));
  auto work = [&] {
    Converter converter(setup);
    const std::size_t group = std::clamp<std::size_t>(jobs.size() / workers, 1, converter.GroupSize());
    for (std::size_t k = next.fetch_add(group); k < jobs.size(); k = next.fetch_add(group)) {
      convert(converter, jobs.subspan(k, std::min(group, jobs.size() - k)));
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(workers - 1);
  for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(work);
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
  auto convert = [&](Converter& converter, std::span<const std::size_t> group) {
    std::vector<ConversionTask> tasks;
    tasks.reserve(group.size());
    for (std::size_t i : group) tasks.push_back({jobs[i].in, jobs[i].out, messages[i]});
    converter.Convert(tasks, batch);
    for (std::size_t k = 0; k < group.size(); ++k) done[group[k]] = tasks[k].done ? 1 : 0;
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
      convert(converter, std::span(&i, 1));
      if (done[i]) madeBy.emplace(places[i], i);
    }
  }
  return static_cast<std::size_t>(std::count(done.begin(), done.end(), 0));
}

}  // namespace texfab::r8tool
