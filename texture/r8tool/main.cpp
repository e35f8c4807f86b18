// r8tool: inspect R8 textures and convert them to and from BMP, PCX and PNG.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "texture/console_text.h"
#include "texture/file_bytes.h"
#include "texture/file_writer.h"
#include "texture/palette.h"
#include "texture/r8_bitmap.h"
#include "texture/r8tool/texture_files.h"

namespace fs = std::filesystem;
using namespace texfab;
using namespace texfab::r8tool;

namespace {

// The largest input worth reading: a palette PNG of 256 x 256 stored without compression takes
// about 70 KiB, so 1 MiB leaves room for ancillary chunks; BMP and PCX textures are smaller still.
constexpr std::size_t kMaxInput = std::max({std::size_t{1} << 20, R8Bitmap::kLargestBmpFile, R8Bitmap::kLargestPcxFile});

constexpr const char* kUsage =
    "usage: r8tool info FILE...\n"
    "       r8tool convert [--basic PAL] [--scenery PAL] IN OUT\n"
    "       r8tool convert [--basic PAL] [--scenery PAL] -d DIR --to r8|bmp|pcx|png IN...\n"
    "IN may be an R8 (raw or compressed), BMP, PCX or palette PNG texture of 256 x 256;\n"
    "OUT's extension (.r8, .bmp, .pcx, .png) picks the output format. An IN that is a folder\n"
    "converts every such file in it. Exported files carry the palette (built-in, or the entries\n"
    "0-191 of --basic and 192-255 of --scenery); indices are never changed.\n";

void Fail(const std::string& what) { std::fprintf(stderr, "r8tool: %s\n", Printable(what).c_str()); }

std::optional<std::vector<std::uint8_t>> ReadInput(const fs::path& path) {
  FileBytes file = ReadFileBytes(path, kMaxInput);
  if (file.status == ReadStatus::CannotOpen) {
    Fail(path.string() + ": cannot open");
    return std::nullopt;
  }
  if (file.status == ReadStatus::ReadError) {
    Fail(path.string() + ": cannot read");
    return std::nullopt;
  }
  if (file.longer) {
    Fail(path.string() + ": too large to be a texture");
    return std::nullopt;
  }
  return std::move(file.bytes);
}

int Info(const std::vector<std::string>& files) {
  if (files.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int status = 0;
  R8Bitmap texture, scratch;
  for (const std::string& name : files) {
    auto bytes = ReadInput(name);
    if (!bytes) {
      status = 1;
      continue;
    }
    const FileKind kind = DetectKind(*bytes);
    std::string line = name + ": ";
    switch (kind) {
      case FileKind::RawR8:
        line += "raw R8";
        break;
      case FileKind::CompressedR8:
        line += "compressed R8 (" + std::to_string(bytes->size()) + " bytes)";
        break;
      case FileKind::TooLongForR8:
        line += "not R8 (longer than 65 536 bytes)";
        break;
      case FileKind::Bmp:
      case FileKind::Pcx:
      case FileKind::Png:
        line += KindName(kind) + " file, " + DescribeImage(kind, *bytes);
        if (HasR8Name(name)) line += " (not R8 although named like one)";
        break;
    }
    if (kind != FileKind::TooLongForR8) {
      ReadOutcome read = ReadTexture(*bytes, texture, scratch);
      if (read.ok) {
        if (kind == FileKind::CompressedR8) line += ", decodes";
        line += ", " + std::to_string(DistinctColours(texture)) + " colours";
      } else if (kind == FileKind::CompressedR8) {
        line += ", does not decode";
      } else if (kind != FileKind::RawR8) {
        line += ", not a texture";
      }
    }
    std::printf("%s\n", Printable(line).c_str());
  }
  return status;
}

struct ConvertOptions {
  std::string basic;
  std::string scenery;
  std::string outDir;
  std::string to;
  std::vector<std::string> paths;
};

bool LoadPalettes(const ConvertOptions& o, PaletteStore& palette) {
  struct Source {
    const std::string& path;
    PaletteRange range;
    const char* message;
  } sources[] = {{o.basic, PaletteRange::Basic, "Couldn't open basic palette"},
                 {o.scenery, PaletteRange::Scenery, "Couldn't open scenery palette"}};
  for (const Source& s : sources) {
    if (s.path.empty()) continue;
    if (LoadPaletteFile(palette, s.path, s.range) != PaletteFileResult::Done) {
      Fail(std::string(s.message) + ": " + s.path + " (a palette file holds at least 768 bytes)");
      return false;
    }
  }
  return true;
}

bool SamePlace(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

bool ConvertOne(const fs::path& in, const fs::path& out, OutputKind kind, const PaletteStore& palette) {
  if (SamePlace(in, out)) {
    Fail(in.string() + ": the output would replace the input; choose another name");
    return false;
  }
  auto bytes = ReadInput(in);
  if (!bytes) return false;
  R8Bitmap texture, scratch;
  ReadOutcome read = ReadTexture(*bytes, texture, scratch);
  if (!read.ok) {
    Fail(in.string() + ": " + read.error);
    return false;
  }
  std::vector<std::uint8_t> encoded = EncodeTexture(texture, kind, palette.Colours());
  if (encoded.empty()) {
    Fail(out.string() + ": could not encode");
    return false;
  }
  const WriteOutcome written = WriteFileSafely(out, encoded);
  if (written.ok()) return true;
  switch (written.status) {
    case WriteStatus::ShortWrite:
      Fail(written.Message() + " (the previous file, if any, is unchanged)");
      break;
    default:
      Fail(written.Message());
      break;
  }
  return false;
}

bool IsTextureName(const fs::path& p) {
  return OutputKindFor(p) != OutputKind::Unknown;
}

int Convert(const std::vector<std::string>& args) {
  ConvertOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == "--basic") ok = value(o.basic);
    else if (a == "--scenery") ok = value(o.scenery);
    else if (a == "-d") ok = value(o.outDir);
    else if (a == "--to") ok = value(o.to);
    else if (a.size() > 1 && a[0] == '-') ok = false;
    else o.paths.push_back(a);
    if (!ok) {
      Fail("bad option " + a);
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  PaletteStore palette;
  if (o.outDir.empty()) {
    if (o.paths.size() != 2 || !o.to.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    const OutputKind kind = OutputKindFor(o.paths[1]);
    if (kind == OutputKind::Unknown) {
      Fail(o.paths[1] + ": unknown output type (use .r8, .bmp, .pcx or .png)");
      return 2;
    }
    if (!LoadPalettes(o, palette)) return 1;
    return ConvertOne(o.paths[0], o.paths[1], kind, palette) ? 0 : 1;
  }

  const OutputKind kind = OutputKindFor("x." + o.to);
  if (o.paths.empty() || kind == OutputKind::Unknown) {
    Fail(o.to.empty() ? "-d needs --to r8|bmp|pcx|png" : "unknown output type " + o.to);
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(o.outDir, ec)) {
    Fail(o.outDir + ": not a folder");
    return 1;
  }
  if (!LoadPalettes(o, palette)) return 1;
  std::vector<fs::path> inputs;
  for (const std::string& p : o.paths) {
    if (fs::is_directory(p, ec)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::directory_iterator(p, ec)) {
        if (entry.is_regular_file(ec) && IsTextureName(entry.path())) found.push_back(entry.path());
      }
      std::sort(found.begin(), found.end());
      inputs.insert(inputs.end(), found.begin(), found.end());
    } else {
      inputs.emplace_back(p);
    }
  }
  // Inputs of one stem (A.R8 and A.BMP) map to one output name, and an output may name another
  // input of the same run: neither may be replaced by this run.
  std::vector<std::pair<fs::path, fs::path>> made;  // (input, output) of each written file
  int failed = 0;
  for (const fs::path& in : inputs) {
    const fs::path out = fs::path(o.outDir) / (in.stem().string() + ExtensionFor(kind));
    const auto earlier = std::find_if(made.begin(), made.end(), [&](const auto& m) { return SamePlace(m.second, out); });
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [&](const fs::path& p) { return p != in && SamePlace(p, out); });
    if (earlier != made.end()) {
      Fail(in.string() + ": " + out.string() + " was just made from " + earlier->first.string() +
           "; convert this file on its own");
      ++failed;
    } else if (input != inputs.end()) {
      Fail(in.string() + ": " + out.string() + " is an input of this conversion; choose another folder");
      ++failed;
    } else if (ConvertOne(in, out, kind, palette)) {
      made.emplace_back(in, out);
    } else {
      ++failed;
    }
  }
  if (failed != 0) Fail(std::to_string(failed) + " of " + std::to_string(inputs.size()) + " files not converted");
  return failed != 0 ? 1 : 0;
}

}  // namespace

static int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "info") return Info(args);
  if (command == "convert") return Convert(args);
  Fail("unknown command " + command);
  std::fputs(kUsage, stderr);
  return 2;
}

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
    return 1;
  }
}
