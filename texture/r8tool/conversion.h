#pragma once
// Converting files: one at a time, or a run of many into one folder, several at once, with the
// outcome and every message exactly as if they had been converted one after the other.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "texture/palette.h"
#include "texture/r8_bitmap.h"
#include "texture/colour_map.h"
#include "texture/r8tool/output_batch.h"
#include "texture/r8tool/picture.h"
#include "texture/r8tool/texture_files.h"

namespace texfab::r8tool {

struct MapOptions {
  bool map = false;  // --map: the input's colours are mapped onto the palette
  bool dither = false;
  bool report = false;
  IndexSet allowed = IndexSet().set();
};

struct ConversionSetup {
  OutputKind kind = OutputKind::Unknown;
  PaletteTable palette{};
  MapOptions mapping;
};

// What converting one file said: error lines for standard error, the --report line for standard
// output.
struct FileMessages {
  std::vector<std::string> errors;
  std::string report;
};

// One file to convert, and what came of it.
struct ConversionTask {
  const std::filesystem::path& in;
  const std::filesystem::path& out;
  FileMessages& messages;
  bool done = false;  // converted, and handed to the batch
};

// Reading, decoding (or mapping) and encoding files; its buffers, the mapper and the mapper's
// colour cells serve every file it converts.
class Converter {
 public:
  explicit Converter(const ConversionSetup& setup);
  // How many files Convert gains by taking at once: when dithering, the pictures of several are
  // mapped together (see PaletteMapper::MapDitheredTogether); else one.
  std::size_t GroupSize() const;
  // Converts each task's in and hands the result to the batch under its out's name, with the
  // outcome and messages each would have alone; a failure's reason goes to its messages.
  void Convert(std::span<ConversionTask> tasks, OutputBatch& batch);

 private:
  // A picture read for mapping, and its indices.
  struct Mapped {
    Picture picture;
    std::vector<std::uint8_t> indices;
  };
  void ConvertOne(ConversionTask& task, OutputBatch& batch);
  void ConvertMapped(std::span<ConversionTask> tasks, OutputBatch& batch);
  // Reads the task's file into mapped; false with the reason in its messages.
  bool ReadForMapping(ConversionTask& task, Mapped& mapped);
  // The file's indices as they stand (a palette picture of other colours with a warning).
  std::string ReadIndices(std::span<const std::uint8_t> bytes, const std::filesystem::path& in, FileMessages& messages);
  // Takes a mapped picture's indices into the texture, with its --report line.
  void TakeMapped(const Mapped& mapped, ConversionTask& task);
  // Encodes the texture and hands it to the batch under task.out.
  bool Deliver(ConversionTask& task, OutputBatch& batch);

  const ConversionSetup& setup_;
  std::unique_ptr<PaletteMapper> mapper_;
  R8Bitmap texture_, scratch_;
  Picture picture_;
  std::vector<Mapped> mapped_;  // one for each file of a group
};

struct ConversionJob {
  std::filesystem::path in, out;
};

// Converts every job into the batch with up to threads at once. A job is refused when its output
// would replace one of inputs, or when an earlier job has made its output. Returns each job's
// messages, in job order, and the number of jobs that failed.
std::size_t ConvertAll(std::span<const ConversionJob> jobs, std::span<const std::filesystem::path> inputs,
                       const ConversionSetup& setup, OutputBatch& batch, unsigned threads,
                       std::vector<FileMessages>& messages);

// The number of CPUs the calling thread may run on (its affinity mask), at least 1.
unsigned UsableCpus();

// Up to which many files a run converts at once by default: one per usable CPU, at most 4.
unsigned DefaultThreads(std::size_t jobs);

// The largest input worth reading: a palette PNG of 256 x 256 stored without compression takes
// about 70 KiB, a true-colour one with 16-bit samples and alpha about 520 KiB, so 1 MiB leaves room
// for ancillary chunks; BMP and PCX files are smaller still.
constexpr std::size_t kMaxInput =
    std::max({std::size_t{1} << 20, R8Bitmap::kLargestBmpFile, R8Bitmap::kLargestPcxFile});

}  // namespace texfab::r8tool
