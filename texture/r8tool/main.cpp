// r8tool: inspect R8 textures and convert them to and from BMP, PCX and PNG.
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "texture/colour_map.h"
#include "texture/console_text.h"
#include "texture/file_writer.h"
#include "texture/palette.h"
#include "texture/r8_bitmap.h"
#include "texture/r8tool/command_line.h"
#include "texture/r8tool/conversion.h"
#include "texture/r8tool/input_file.h"
#include "texture/r8tool/output_batch.h"
#include "texture/r8tool/texture_files.h"

namespace fs = std::filesystem;
using namespace texfab;
using namespace texfab::r8tool;

namespace {

// The text is passed as an argument, not as the format, so a percent sign in a file name prints as
// itself.
void Fail(const std::string& what) { std::fprintf(stderr, "r8tool: %s\n", Printable(what).c_str()); }

// Prints the reason itself when reading fails, so the caller has only its exit status to set.
std::optional<std::vector<std::uint8_t>> ReadInput(const fs::path& path) {
  InputFile file = ReadInputFile(path, kMaxInput);
  if (!file.ok) {
    Fail(path.string() + ": " + file.error);
    return std::nullopt;
  }
  // The move is needed because bytes is a member of a local, which a plain return would copy.
  return std::move(file.bytes);
}

// One bad file does not stop the rest. Status 1 means some file could not be read from disk; a
// file that was read but does not decode is described on its line and leaves the status at 0.
int Info(const std::vector<std::string>& files) {
  int status = 0;
  R8Bitmap texture, scratch;
  for (const std::string& name : files) {
    auto bytes = ReadInput(name);
    if (!bytes) {
      status = 1;
      continue;
    }
    const ReadOutcome read = ReadTexture(*bytes, texture, scratch);
    std::string line = name + ": ";
    switch (read.kind) {
      case FileKind::RawR8:
        line += "raw R8";
        break;
      case FileKind::CompressedR8:
        line += "compressed R8 (" + std::to_string(bytes->size()) + " bytes)";
        line += read.ok ? ", decodes" : ", does not decode";
        break;
      case FileKind::TooLongForR8:
        line += "not R8 (longer than 65 536 bytes)";
        break;
      case FileKind::Bmp:
      case FileKind::Pcx:
      case FileKind::Png:
        line += KindName(read.kind) + " file, " + DescribeImage(read.kind, *bytes);
        if (HasR8Name(name)) line += " (not R8 although named like one)";
        if (!read.ok) line += read.wrongShape ? ", not a texture" : ", cannot be read: " + read.error;
        break;
    }
    // The texture object is shared by all files of the loop, so its colours are counted only after
    // this file decoded; otherwise they could be those of an earlier file.
    if (read.ok) line += ", " + std::to_string(DistinctColours(texture)) + " colours";
    std::printf("%s\n", Printable(line).c_str());
  }
  return status;
}

// Applies the basic palette, then the scenery palette, each to its own range of the store. An
// option left empty is skipped, and the first file that fails ends the run.
bool LoadPalettes(const ConvertOptions& o, PaletteStore& palette) {
  struct Source {
    const std::string& path;
    PaletteRange range;
    const char* message;
  } sources[] = {{o.basic, PaletteRange::Basic, "Couldn't open basic palette"},
                 {o.scenery, PaletteRange::Scenery, "Couldn't open scenery palette"}};
  for (const Source& s : sources) {
    if (s.path.empty()) continue;
    // Bytes past the 768th are never looked at.
    InputFile file = ReadInputFile(s.path, kPaletteBytes, LongerFile::KeepStart);
    if (!file.ok) {
      Fail(std::string(s.message) + ": " + s.path + " (" + file.error + ")");
      return false;
    }
    // The reader cuts files off at kPaletteBytes, so a short file arrives whole and the size in
    // this message is its real one.
    if (ApplyPaletteBytes(palette, file.bytes, s.range) != PaletteFileResult::Done) {
      Fail(std::string(s.message) + ": " + s.path + " (a palette file holds at least 768 bytes; this one has " +
           std::to_string(file.bytes.size()) + ")");
      return false;
    }
  }
  return true;
}

// Goes by the name alone, with the same lookup that picks output types, so the contents of a
// folder's files are not opened here.
bool IsTextureName(const fs::path& p) { return OutputKindFor(p) != OutputKind::Unknown; }

// The files of a run in order: each IN as given, a folder as its texture files sorted by name.
std::optional<std::vector<fs::path>> ListInputs(const std::vector<std::string>& paths) {
  std::vector<fs::path> inputs;
  for (const std::string& p : paths) {
    struct stat st {};
    // stat follows links, so a link to a folder is listed like the folder itself.
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      inputs.emplace_back(p);  // reading it tells what is wrong with it
      continue;
    }
    std::error_code ec;
    std::vector<fs::path> found;
    // With an error code the iterator reports failure through ec instead of throwing; the test
    // after the loop tells a failed listing from a finished one. The type check has an error code
    // of its own, so an entry whose type cannot be found out is skipped and does not end the
    // listing.
    for (auto it = fs::directory_iterator(p, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError) && IsTextureName(it->path())) found.push_back(it->path());
    }
    if (ec) {
      Fail(p + ": cannot list the folder: " + ec.message());
      return std::nullopt;
    }
    // Directory order is unspecified. Sorting fixes the job order, and with it the order of
    // messages and which of two inputs with one output name comes first: A.BMP goes before A.R8.
    // Only this folder's files are sorted; the order of the arguments stays.
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
  }
  return inputs;
}

// An output folder that is there and is a folder; else a message.
bool CheckOutputFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    // errno still belongs to the stat above; a library call put between them could overwrite it.
    Fail(folder + (errno == ENOENT ? ": no such folder" : ": cannot use the folder: " + SystemReason(errno)));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    Fail(folder + ": not a folder");
    return false;
  }
  return true;
}

// Prints what the conversion of each file said, in order.
void PrintMessages(const std::vector<FileMessages>& messages) {
  for (const FileMessages& m : messages) {
    // Errors go to standard error and reports to standard output, so reports can be redirected on
    // their own.
    for (const std::string& e : m.errors) Fail(e);
    if (!m.report.empty()) std::printf("%s\n", Printable(m.report).c_str());
  }
}

// A single conversion takes the same path as a run, with one job and one thread. Mode::Single
// writes the target inside Write, so there is no Commit here.
int ConvertOne(const fs::path& in, const fs::path& out, const ConversionSetup& setup) {
  const ConversionJob jobs[] = {{in, out}};
  // The input is listed too, so that ConvertAll can refuse an output that would replace it.
  const fs::path inputs[] = {in};
  OutputBatch batch(OutputBatch::Mode::Single);
  std::vector<FileMessages> messages;
  const std::size_t failed = ConvertAll(jobs, inputs, setup, batch, 1, messages);
  PrintMessages(messages);
  return failed != 0 ? 1 : 0;
}

// Converts everything into the batch first and prints those messages, then commits, so messages
// about replacing targets come last.
int ConvertFolder(const ConvertOptions& o, const ConversionSetup& setup, unsigned threads) {
  auto inputs = ListInputs(o.paths);
  if (!inputs) return 1;
  std::vector<ConversionJob> jobs;
  jobs.reserve(inputs->size());
  for (const fs::path& in : *inputs) {
    // The input's folder is dropped and stem removes only the last extension: old/wall.v2.bmp
    // becomes wall.v2 plus the new extension in the output folder.
    jobs.push_back({in, fs::path(o.outDir) / (in.stem().string() + ExtensionFor(setup.kind))});
  }
  // Inputs of one stem (A.R8 and A.BMP) map to one output name, and an output may name another
  // input of the same run: neither may be replaced by this run.
  OutputBatch batch(OutputBatch::Mode::Batch);
  std::vector<FileMessages> messages;
  // Zero stands for no --threads option, which is why Convert refuses an explicit 0.
  std::size_t failed = ConvertAll(jobs, *inputs, setup, batch, threads != 0 ? threads : DefaultThreads(jobs.size()),
                                  messages);
  PrintMessages(messages);
  // Targets change only at this call; without it the staged files would be removed with the batch.
  // A file that converted but could not be put in place counts as failed too.
  for (const std::string& why : batch.Commit()) {
    Fail(why);
    ++failed;
  }
  if (failed != 0) Fail(std::to_string(failed) + " of " + std::to_string(inputs->size()) + " files not converted");
  return failed != 0 ? 1 : 0;
}

// Returns 2 for a wrong command line and 1 when a file, folder or palette fails. Options are
// checked before any palette is read or output written.
int Convert(const ConvertOptions& o) {
  if (!o.map && (o.dither || o.report || !o.classes.empty())) {
    Fail("--dither, --classes and --report go with --map");
    std::fputs(UsageText(), stderr);
    return 2;
  }
  ConversionSetup setup;
  // Every palette index is allowed to begin with; --classes replaces that set below.
  setup.mapping = {o.map, o.dither, o.report, IndexSet().set()};
  if (!o.classes.empty()) {
    std::string why;
    const auto chosen = ParseIndexClasses(o.classes, why);
    if (!chosen) {
      Fail(why);
      return 2;
    }
    setup.mapping.allowed = *chosen;
  }
  unsigned threads = 0;
  if (!o.threads.empty()) {
    const auto [end, error] = std::from_chars(o.threads.data(), o.threads.data() + o.threads.size(), threads);
    // from_chars stops at the first character that is no digit, so 8x yields 8 with end short of
    // the text's end, and is refused. A minus sign or a number too large for unsigned gives an
    // error. The check also applies to a single conversion, which then runs on one thread
    // regardless.
    if (error != std::errc() || end != o.threads.data() + o.threads.size() || threads < 1 || threads > 64) {
      Fail("--threads takes a number from 1 to 64");
      return 2;
    }
  }
  PaletteStore palette;
  if (o.outDir.empty()) {
    // Without an output folder there must be exactly one input and one output, and the output's
    // extension alone names the type, so --to is refused.
    if (o.paths.size() != 2 || !o.to.empty()) {
      std::fputs(UsageText(), stderr);
      return 2;
    }
    const OutputKind kind = OutputKindFor(o.paths[1]);
    if (kind == OutputKind::Unknown) {
      Fail(o.paths[1] + ": unknown output type (use .r8, .bmp, .pcx or .png)");
      return 2;
    }
    if (!LoadPalettes(o, palette)) return 1;
    setup.kind = kind;
    // The converter keeps a reference to setup, so setup must be complete before this call and
    // live until it returns.
    setup.palette = palette.Colours();
    return ConvertOne(o.paths[0], o.paths[1], setup);
  }

  // The made-up file name lets --to share the lookup used for output names: png is looked up as
  // x.png.
  const OutputKind kind = OutputKindFor("x." + o.to);
  if (o.paths.empty() || kind == OutputKind::Unknown) {
    Fail(o.to.empty() ? "-d needs --to r8|bmp|pcx|png" : "unknown output type " + o.to);
    std::fputs(UsageText(), stderr);
    return 2;
  }
  // The folder is checked first, so a bad one is reported without reading the palettes. Each check
  // prints its own message.
  if (!CheckOutputFolder(o.outDir) || !LoadPalettes(o, palette)) return 1;
  setup.kind = kind;
  setup.palette = palette.Colours();
  return ConvertFolder(o, setup, threads);
}

}  // namespace

static int Run(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  // A status from the parser ends the run before the request is looked at.
  if (parsed.status) return *parsed.status;
  if (const auto* info = std::get_if<InfoOptions>(&parsed.request)) return Info(info->files);
  // Whatever is not InfoOptions must be ConvertOptions here; a further kind of request needs its
  // own branch above, or std::get throws an exception that main does not catch.
  return Convert(std::get<ConvertOptions>(parsed.request));
}

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  // Running out of memory anywhere in the run ends in a message and status 1 rather than in
  // termination by an uncaught exception.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
    return 1;
  }
}
