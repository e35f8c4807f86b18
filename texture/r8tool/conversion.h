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

// Reading, decoding (or mapping) and encoding one file at a time; its buffers, the mapper and the
// mapper's colour cells serve every file it converts.
class Converter {
 public:
  explicit Converter(const ConversionSetup& setup);
  // Converts in and hands the result to the batch under out's name; false with the reason in
  // messages.
  bool Convert(const std::filesystem::path& in, const std::filesystem::path& out, OutputBatch& batch,
               FileMessages& messages);

 private:
  // The file's indices as they stand (a palette picture of other colours with a warning).
  std::string ReadIndices(std::span<const std::uint8_t> bytes, const std::filesystem::path& in, FileMessages& messages);
  std::string MapPicture(std::span<const std::uint8_t> bytes, const std::filesystem::path& in, FileMessages& messages);

  const ConversionSetup& setup_;
  std::unique_ptr<PaletteMapper> mapper_;
  R8Bitmap texture_, scratch_;
  Picture picture_;
  std::vector<std::uint8_t> indices_;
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
