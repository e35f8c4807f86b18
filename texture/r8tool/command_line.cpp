/*
 * Turns r8tool's arguments into either a filled request or an exit status. ParseCommandLine first
 * answers the cases it handles without CLI11 (no arguments, a lone --version, an unknown command),
 * then lets CLI11 fill the options of the chosen subcommand. Usage errors found on the way end in
 * UsageError, which prints the reason and the usage text and supplies status 2. Option values are
 * taken as text here; their meaning and range are left to the caller.
 */
#include "texture/r8tool/command_line.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include <CLI/CLI.hpp>

#include "texture/console_text.h"

namespace texfab::r8tool {
namespace {

constexpr const char* kUsage =
    "usage: r8tool info FILE...\n"
    "       r8tool --help | --version\n"
    "       r8tool convert [--basic PAL] [--scenery PAL] [MAP] IN OUT\n"
    "       r8tool convert [--basic PAL] [--scenery PAL] [MAP] [--threads N] -d DIR --to r8|bmp|pcx|png IN...\n"
    "IN may be an R8 (raw or compressed), BMP, PCX or palette PNG texture of 256 x 256;\n"
    "OUT's extension (.r8, .bmp, .pcx, .png) picks the output format. An IN that is a folder\n"
    "converts every such file in it, several at once (up to 4, or N). Exported files carry the\n"
    "palette (built-in, or the entries 0-191 of --basic and 192-255 of --scenery); indices are\n"
    "never changed (a palette picture of other colours is converted by index, with a warning).\n"
    "MAP: --map [--dither] [--classes dimmed,fixed,red,scenery] [--report]\n"
    "  maps the colours of IN (also true-colour BMP and PNG) to the nearest colours of the\n"
    "  palette, only to indices of the classes named (default: all), with Floyd-Steinberg error\n"
    "  diffusion for --dither; --report prints each file's colour error (mean CIEDE2000 per\n"
    "  pixel and after a 4 x 4 blur).\n";

// UnknownCommand rejects a first word not in this list before CLI11 sees it, so a new subcommand
// must be added here as well as in ParseCommandLine.
constexpr std::string_view kCommands[] = {"info", "convert"};

// `r8tool --help` is the usage text above; `r8tool NAME --help` adds the options CLI11 knows.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(24); }
  // Only a subcommand has a parent, so the top level prints the usage alone.
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
    std::string text = kUsage;
    if (app->get_parent() != nullptr) text += "\n" + make_positionals(app) + make_groups(app, mode);
    if (!text.ends_with('\n')) text += '\n';
    return text;
  }
  // Shows just the type name and leaves out the other notes CLI11 would add, such as the one for
  // required options. Flags have type size 0 and, like options with an empty type name, show
  // nothing.
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string type = option->get_type_name();
    return option->get_type_size() != 0 && !type.empty() ? " " + type : std::string();
  }
};

int UsageError(const std::string& why) {
  // Flushing standard output first keeps earlier output ahead of the error when both streams go to
  // the same place.
  std::fflush(stdout);
  std::fprintf(stderr, "r8tool: %s\n", Printable(why).c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

// A word that could not be placed is named first: it is likely why something else is missing.
std::string Unplaced(CLI::App& top, const std::string& fallback) {
  // Leftover words are held by the subcommand that was parsed, or by the top level if none was.
  const std::vector<CLI::App*> chosen = top.get_subcommands();
  const std::vector<std::string> extras = (chosen.empty() ? top : *chosen.front()).remaining();
  // CLI11 keeps a `--` that came after the last place for a word.
  const auto first = std::find_if(extras.begin(), extras.end(), [](const std::string& word) { return word != "--"; });
  if (first == extras.end()) return fallback;
  // A word with a dash counts as an option only if no `--` stands before it: "--fast" alone is an
  // unknown option, but after `--` it is an unexpected argument, as is a single "-".
  return (first->size() > 1 && first->starts_with('-') && !std::count(extras.begin(), first, "--") ? "unknown option "
                                                                                                 : "unexpected argument ") +
         *first;
}

// The first word names no command: name the command of the same first letter.
std::optional<int> UnknownCommand(std::string_view word) {
  // An empty result means parsing goes on. Words with a dash are left to CLI11, which knows -h and
  // --help.
  if (word.starts_with('-')) return std::nullopt;
  for (std::string_view name : kCommands) {
    if (name == word) return std::nullopt;
  }
  std::string why = "unknown command " + std::string(word);
  for (std::string_view name : kCommands) {
    // "covert" suggests 'convert', while "list" gets no suggestion. The check for an empty word
    // must come first, since front() needs a character.
    if (!word.empty() && word.front() == name.front()) why += " (did you mean '" + std::string(name) + "'?)";
  }
  return UsageError(why);
}

}  // namespace

const char* UsageText() { return kUsage; }

// When status is set the request is only the default InfoOptions and must not be acted on; when it
// is empty, the request holds the parsed options.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed{std::nullopt, InfoOptions{}};
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    parsed.status = 2;
    return parsed;
  }
  // Taken only as the sole argument; with more words after it, --version goes on to CLI11.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("r8tool %s\n", R8TOOL_VERSION);
    parsed.status = 0;
    return parsed;
  }
  if (auto status = UnknownCommand(argv[1])) {
    parsed.status = status;
    return parsed;
  }
  CLI::App app("R8 textures: inspect and convert", "r8tool");
  // The formatter and help flag must be set before add_subcommand, because CLI11 subcommands
  // inherit them from the parent when they are created.
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("-h,--help", "show this help and exit");
  app.require_subcommand(1, 1);

  // CLI11 keeps references to these fields and writes them during parse, so both objects must
  // outlive that call even though just one is used.
  auto info = std::make_unique<InfoOptions>();
  auto convert = std::make_unique<ConvertOptions>();
  CLI::App* infoCommand = app.add_subcommand("info", "what each file is");
  infoCommand->add_option("FILE", info->files, "textures or pictures")->type_name("")->required();

  CLI::App* convertCommand = app.add_subcommand("convert", "convert textures");
  ConvertOptions& o = *convert;
  convertCommand->add_option("--basic", o.basic, "palette file for the entries 0-191")->type_name("PAL");
  convertCommand->add_option("--scenery", o.scenery, "palette file for the entries 192-255")->type_name("PAL");
  convertCommand->add_flag("--map", o.map, "map the colours of IN to the palette");
  convertCommand->add_flag("--dither", o.dither, "with --map: Floyd-Steinberg error diffusion");
  convertCommand->add_option("--classes", o.classes, "with --map: dimmed,fixed,red,scenery")->type_name("LIST");
  convertCommand->add_flag("--report", o.report, "with --map: print each file's colour error");
  convertCommand->add_option("--threads", o.threads, "with -d: files converted at once (1-64)")->type_name("N");
  convertCommand->add_option("-d", o.outDir, "convert each IN into DIR")->type_name("DIR");
  convertCommand->add_option("--to", o.to, "with -d: the output format, r8|bmp|pcx|png")->type_name("TYPE");
  // Gathers every positional word in order; whether the last one is the output depends on -d and
  // is not decided here.
  convertCommand->add_option("IN OUT", o.paths, "IN OUT, or the INs with -d")->type_name("")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to come first or help would end as a
    // usage error. help() passes on to the chosen subcommand, so `convert --help` lists that
    // command's options.
    std::fputs(app.help().c_str(), stdout);
    parsed.status = 0;
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.status = UsageError(Unplaced(app, e.what()));
    return parsed;
  }
  // require_subcommand(1, 1) lets parsing succeed with exactly one subcommand, so if it was not
  // convert it was info.
  if (convertCommand->parsed()) {
    parsed.request = std::move(*convert);
  } else {
    parsed.request = std::move(*info);
  }
  return parsed;
}

}  // namespace texfab::r8tool
