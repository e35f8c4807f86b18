/*
 * Turns the command line into either an exit status or a typed request that says what to run. One
 * table drives parsing, help and spelling suggestions: a row holds a subcommand's help texts, a
 * hook that declares its options to CLI11 and a hook that hands over the parsed arguments. Parse
 * screens the first word for a mistyped subcommand, lets CLI11 fill one shared store through
 * references, then has the chosen row move its part out as the request. Help, version and usage
 * errors are printed here and end as status 0 or 2, so a caller must test the status before it
 * uses the request.
 */
#include "editor/command_line/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#ifndef TAVO32_BUILD_VERSION
// Must be a string literal, because VersionText joins it to its neighbours at compile time.
#define TAVO32_BUILD_VERSION "0.0.0"
#endif

namespace tavo32::command_line {
namespace {

// What the start screen says of itself.
constexpr const char* kWindowVersion = "Tavo32 Version 1.1";

// Where CLI11 writes the options while it parses; the subcommand that ran is taken out of it.
struct Declared {
  std::string windowFile;
  bool version = false;
  CheckArgs check;
  ResaveArgs resave;
  // Options that may be absent are parsed into plain strings like this one; the row's take hook
  // turns them into optionals with Given, which keeps an empty value apart from a missing one.
  std::string resaveDir;
  DumpArgs dump;
  LoadArgs load;
  ReportArgs report;
  std::string reportOut;
  ScriptArgs script;
  DiffArgs diff;
  SetArgs set;
  std::vector<std::string> setEdits;
  std::string setOut;
  TablesArgs tables;
  std::string tablesCsv, tablesPng;
  ScreenshotArgs screenshot;
  std::string screenshotFile;
};

using Declare = void (*)(CLI::App&, Declared&);
using Take = Request (*)(CLI::App&, Declared&);

// One subcommand. declare runs for every row before parsing and binds the options to Declared;
// take runs only for the subcommand that was parsed and moves its arguments out. Both are plain
// function pointers, so the lambdas in kRows cannot capture, and whatever must outlast declare has
// to live in Declared.
struct Row {
  std::string_view name;
  std::string_view synopsis;  // the arguments, as the usage line shows them
  std::string_view summary;   // one line for `tavo32 --help`
  std::string_view details;   // more lines for `tavo32 NAME --help` (may be empty)
  bool window;                // run by the window program (tables only with --png)
  Declare declare;
  Take take;
};

// Goes by how often the option occurred, not by its value. The name must be one the row declared,
// since CLI11's get_option throws for an unknown one.
std::optional<std::string> Given(const CLI::App& app, const char* option, const std::string& value) {
  return app.get_option(option)->count() > 0 ? std::optional<std::string>(value) : std::nullopt;
}

// CLI11 runs the check before the option's function, so LocaleNamed is known to have a value where
// it is dereferenced. `into` is captured by reference and must outlive the parse.
void LocaleOption(CLI::App& app, toolkit::Locale& into) {
  app.add_option_function<std::string>(
         "--locale", [&into](const std::string& name) { into = *LocaleNamed(name); },
         "the number format: en (default), de or system (LC_ALL, LC_NUMERIC, LANG)")
      ->type_name("NAME")
      ->check(CLI::Validator(
          [](std::string& name) { return LocaleNamed(name) ? std::string() : "unknown locale " + name; }, ""));
}

// A name without dashes makes the option positional. The empty type name keeps CLI11's own word,
// such as TEXT, out of the help.
CLI::Option* Positional(CLI::App& app, const char* name, auto& into, const char* what) {
  return app.add_option(name, into, what)->type_name("");
}

// ValidationError is a CLI11 ParseError, so a throw from a callback during the parse is caught in
// Parse and ends as a usage error with status 2.
void Fail(const std::string& why) { throw CLI::ValidationError(why); }

// The order here is the order of the overview, and it also settles ties in NearestSubcommand.
const Row kRows[] = {
    {"check", "[--json] FILE...", "one line per file: name, version, OK or the open message",
     "Warns on standard error when a file ends before its layout does (later fields read as zero).\n"
     "Exits 0 when every file opens, 1 otherwise.",
     false,
     [](CLI::App& app, Declared& d) {
       app.add_flag("--json", d.check.json,
                    "one JSON object per line (path, version, ok, error, kind, message, endedEarly)");
       Positional(app, "FILE", d.check.files, "aircraft files")->required();
     },
     [](CLI::App&, Declared& d) -> Request { return std::move(d.check); }},
    {"resave", "IN OUT [IN OUT...] | -d OUTDIR IN...", "open each IN as the editor does and save it as OUT",
     "Exits 1 when an IN does not open or an OUT cannot be written (the other files are still saved).", false,
     [](CLI::App& app, Declared& d) {
       app.add_option("-d", d.resaveDir, "save each IN under its own name in OUTDIR")->type_name("OUTDIR");
       Positional(app, "IN OUT", d.resave.files, "IN OUT pairs, or the INs with -d");
       // How many words are right depends on -d, so the count is checked once all of them are
       // known. The words a b c are refused without -d, because c has no OUT, but with -d they are
       // three INs.
       app.callback([&app, &d] {
         const bool toFolder = app.get_option("-d")->count() > 0;
         if (toFolder && d.resave.files.empty()) Fail("-d needs OUTDIR and at least one IN");
         if (!toFolder && (d.resave.files.empty() || d.resave.files.size() % 2 != 0)) {
           Fail("IN and OUT are needed, in pairs");
         }
       });
     },
     [](CLI::App& app, Declared& d) -> Request {
       d.resave.outDir = Given(app, "-d", d.resaveDir);
       return std::move(d.resave);
     }},
    {"dump", "FILE", "print the whole aircraft model as JSON",
     "Exits 1 when the file does not open; the model is still printed as the failed read left it.", false,
     [](CLI::App& app, Declared& d) { Positional(app, "FILE", d.dump.file, "an aircraft file")->required(); },
     [](CLI::App&, Declared& d) -> Request { return std::move(d.dump); }},
    {"load", "MODEL.json OUT.air", "write the aircraft a dump describes as OUT",
     "MODEL.json is what dump prints; the version is Model.FileVersion. Every field must be there with a\n"
     "value its type can store, or nothing is written (exit 1). Fields the version does not carry are\n"
     "ignored with a warning. OUT is written as Save writes (an FS5 file stores OUT's name).",
     false,
     [](CLI::App& app, Declared& d) {
       Positional(app, "MODEL.json", d.load.json, "the aircraft as JSON text; - for standard input")->required();
       Positional(app, "OUT.air", d.load.out, "the aircraft file to write")->required();
     },
     [](CLI::App&, Declared& d) -> Request { return std::move(d.load); }},
    {"report", "FILE [OUT.txt]", "write the parameter report of FILE to OUT (or to stdout)",
     "The report Print writes; to standard output without OUT or with -. An existing OUT is replaced.\n"
     "Exits 1 when FILE does not open or OUT cannot be written.",
     false,
     [](CLI::App& app, Declared& d) {
       Positional(app, "FILE", d.report.file, "an aircraft file")->required();
       Positional(app, "OUT", d.reportOut, "the report file; - for standard output");
       // A dash stands for a stream only as OUT; as FILE it is refused here, before anything is
       // opened.
       app.callback([&d] {
         if (d.report.file == "-") Fail("FILE cannot be standard output");
       });
     },
     [](CLI::App& app, Declared& d) -> Request {
       d.report.out = Given(app, "OUT", d.reportOut);
       return std::move(d.report);
     }},
    {"script", "[--locale NAME] FILE", "run a script of window actions without a window",
     "Prints one JSON object per action.", false,
     [](CLI::App& app, Declared& d) {
       LocaleOption(app, d.script.locale);
       Positional(app, "FILE", d.script.file, "the script, one action per line")->required();
     },
     [](CLI::App&, Declared& d) -> Request { return std::move(d.script); }},
    {"diff", "[--json] [--locale NAME] A.air B.air", "list every parameter and table that differs",
     "Parameters are named by tab, frame and label and shown as the editor shows them; tables by record\n"
     "identifier with their first differing entries. Exits 0 when the files are the same, 1 when they\n"
     "differ, 2 on an error.",
     false,
     [](CLI::App& app, Declared& d) {
       app.add_flag("--json", d.diff.json, "the same as one JSON object");
       LocaleOption(app, d.diff.locale);
       Positional(app, "A.air", d.diff.a, "the first aircraft file")->required();
       Positional(app, "B.air", d.diff.b, "the second aircraft file")->required();
     },
     [](CLI::App&, Declared& d) -> Request { return std::move(d.diff); }},
    {"set", "[--locale NAME] FILE CONTROL=TEXT... [-o OUT]", "edit controls as typed in the window and save",
     "CONTROL is a control's name (txtMGTOW, txtTankCap(2), frmCalc.txt1100(16)); a check box takes 0, 1, 2,\n"
     "an option button 1, a list an entry or its index. When any edit is refused, every refusal is\n"
     "reported with the window's message and nothing is written (exit 1). Saves to OUT, else to FILE.",
     false,
     [](CLI::App& app, Declared& d) {
       LocaleOption(app, d.set.locale);
       app.add_option("-o", d.setOut, "save to OUT instead of FILE")->type_name("OUT");
       // Positionals are filled in the order of declaration, so FILE has to come before the edits,
       // which take the words that remain.
       Positional(app, "FILE", d.set.file, "an aircraft file")->required();
       Positional(app, "CONTROL=TEXT", d.setEdits, "the edits, in order")
           ->required()
           ->check(CLI::Validator(
               [](std::string& edit) {
                 // Runs for each edit. A missing = or an empty control name is refused, while an
                 // empty text, as in txtMGTOW=, passes.
                 const auto eq = edit.find('=');
                 return eq == std::string::npos || eq == 0 ? "an edit is CONTROL=TEXT, not " + edit : std::string();
               },
               ""));
     },
     [](CLI::App& app, Declared& d) -> Request {
       // Cuts at the first =, so the text may hold more of them: A=b=c becomes control A with text
       // b=c. The validator has already made sure that an = is there.
       for (const std::string& edit : d.setEdits) {
         const auto eq = edit.find('=');
         d.set.edits.push_back({edit.substr(0, eq), edit.substr(eq + 1)});
       }
       d.set.out = Given(app, "-o", d.setOut);
       return std::move(d.set);
     }},
    {"tables", "FILE.air [--png DIR | --csv DIR]", "write every table as a PNG plot or a CSV file",
     "Template and engine tables in file units, named by record identifier (table0400.csv). Without\n"
     "DIR the tables held are listed.",
     false,
     [](CLI::App& app, Declared& d) {
       auto* png = app.add_option("--png", d.tablesPng, "one plot per table, DIR/tableID.png")->type_name("DIR");
       // The exclusion works both ways, so at most one of the two folders is set and NeedsWindow
       // can go by --png alone.
       app.add_option("--csv", d.tablesCsv, "one CSV file per table, DIR/tableID.csv")->type_name("DIR")->excludes(png);
       Positional(app, "FILE.air", d.tables.file, "an aircraft file")->required();
     },
     [](CLI::App& app, Declared& d) -> Request {
       d.tables.csvDir = Given(app, "--csv", d.tablesCsv);
       d.tables.pngDir = Given(app, "--png", d.tablesPng);
       return std::move(d.tables);
     }},
    {"screenshot", "DIR [FILE.air]", "render the window's screens into DIR as PNG files",
     "Without FILE the screens show every control; with FILE they show that aircraft.", true,
     [](CLI::App& app, Declared& d) {
       Positional(app, "DIR", d.screenshot.dir, "the folder for the PNG files (created)")->required();
       Positional(app, "FILE.air", d.screenshotFile, "the aircraft to show");
     },
     [](CLI::App& app, Declared& d) -> Request {
       d.screenshot.file = Given(app, "FILE.air", d.screenshotFile);
       return std::move(d.screenshot);
     }},
};

// Matches the exact name only. The result points into the static table, so it stays valid for the
// whole run; nullptr means there is no such subcommand.
const Row* Find(std::string_view name) {
  for (const Row& row : kRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string Overview() {
  std::string text = "usage: tavo32 [FILE.air]";
  text += std::string(std::max<std::size_t>(2, 36 - text.size()), ' ') + "open the editor window (with FILE, open it)\n";
  for (const Row& row : kRows) {
    std::string line = "       tavo32 " + std::string(row.name) + " " + std::string(row.synopsis);
    // Summaries start at column 42: the dump line is 23 characters long and gets 19 spaces. A line
    // of 42 or more, such as resave's, gets two spaces instead, and the comparison keeps the
    // unsigned subtraction from wrapping.
    line += std::string(line.size() < 42 ? 42 - line.size() : 2, ' ');
    text += line + std::string(row.summary) + "\n";
  }
  text += "       tavo32 --help | --version\n"
          "       tavo32 NAME --help                  help on one subcommand\n"
          "\n2 is the exit status of a usage error.\n";
  return text;
}

std::string UsageLine(const Row& row) {
  return "usage: tavo32 " + std::string(row.name) + " " + std::string(row.synopsis) + "\n";
}

// Indents after every newline and adds the last newline itself, so the text must not end in one or
// a line of bare spaces would follow.
std::string Indented(std::string_view text) {
  std::string out = "  ";
  for (const char c : text) {
    out += c;
    if (c == '\n') out += "  ";
  }
  return out + "\n";
}

// `tavo32 --help` is the overview; `tavo32 NAME --help` the usage line, what the subcommand
// does and the arguments and options CLI11 knows of it.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(26); }

  // Only a subcommand has a parent, so the top-level app falls through to the overview. For a
  // subcommand CLI11 supplies just the lists of positionals and options; the rest comes from its
  // row.
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
    const Row* row = app->get_parent() != nullptr ? Find(app->get_name()) : nullptr;
    if (row == nullptr) return Overview();
    std::string text = UsageLine(*row) + Indented(row->summary);
    if (!row->details.empty()) text += Indented(row->details);
    text += make_positionals(app) + make_groups(app, mode);
    if (!text.ends_with('\n')) text += '\n';
    return text;
  }

  // Replaces CLI11's version, which also adds marks such as REQUIRED. Flags have type size 0 and
  // positionals an empty type name, so only options that take a value show a word here, such as
  // OUTDIR after -d.
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string type = option->get_type_name();
    return option->get_type_size() != 0 && !type.empty() ? " " + type : std::string();
  }
};

// The first word of the command line that CLI11 could not place, as a user reads it: a word
// after `--` is never an option.
std::string Unplaced(const CLI::App& top, const CLI::App& app, const std::vector<std::string>& words,
                     const std::string& fallback) {
  std::vector<std::string> extras = app.remaining();
  // Leftover words may be held by the subcommand or by the top-level app, so both lists are
  // searched, the subcommand's first.
  if (&app != &top) {
    const std::vector<std::string> above = top.remaining();
    extras.insert(extras.end(), above.begin(), above.end());
  }
  const auto first = std::find_if(extras.begin(), extras.end(), [](const std::string& word) { return word != "--"; });
  // Nothing was left over, so the error is of another kind, such as a missing argument, and the
  // parser's own message is kept.
  if (first == extras.end()) return fallback;
  const auto mark = std::find(words.begin(), words.end(), "--");
  // The word must stand before any -- to count as an option. In `dump a.air -b` the -b is an
  // unknown option, in `dump a.air -- -b` an unexpected argument, and a lone dash is an argument
  // too.
  const bool option = first->size() > 1 && first->starts_with('-') && std::find(words.begin(), mark, *first) != mark;
  return (option ? "unknown option " : "unexpected argument ") + *first;
}

// A word that could not be placed is named first: it is likely why something else is missing.
int UsageError(CLI::App& top, const std::vector<std::string>& words, const CLI::ParseError& error) {
  // Without a chosen subcommand the error belongs to the top level and the whole overview is
  // shown; otherwise that subcommand's usage line is enough. At most one can be chosen, so the
  // front one is it.
  const std::vector<CLI::App*> chosen = top.get_subcommands();
  const CLI::App& app = chosen.empty() ? top : *chosen.front();
  const std::string why = Unplaced(top, app, words, error.what());
  const Row* row = chosen.empty() ? nullptr : Find(app.get_name());
  std::string text;
  if (row == nullptr) {
    text = "tavo32: " + why + "\n" + Overview();
  } else {
    text = "tavo32 " + std::string(row->name) + ": " + why + "\n" + UsageLine(*row) + "Try 'tavo32 " +
           std::string(row->name) + " --help' for more information.\n";
  }
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
  return 2;
}

bool EndsWithAir(std::string_view word) {
  // Without this test size() - 4 would wrap for a short word and substr would throw.
  if (word.size() < 4) return false;
  std::string end(word.substr(word.size() - 4));
  // tolower is undefined for negative values, which a plain char can have for bytes above 127,
  // hence the unsigned parameter.
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ".air";
}

// Anything stat can reach counts, folders included; a path that cannot be examined counts as
// absent.
bool Exists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

// Optimal string alignment distance: an exchanged pair of neighbours counts as one edit.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i letters of a and the first j of b. Row 0 and
  // column 0 cost one edit per letter, and the last cell is the answer.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two exchanged neighbours cost one edit on top of the cell before both. For dupm against
      // dump the last cell becomes d[2][2] + 1 = 1, where two replacements would make it 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The first word names no subcommand: a file the window opens when it exists or is named like an
// aircraft file, else a mistyped subcommand (never a window that opens by surprise).
std::optional<int> UnknownCommand(const char* word) {
  const std::string_view typed = word;
  // Any of these leaves the word to CLI11: it looks like an option, names a subcommand, exists on
  // disk or ends in .air. A word such as reprot passes none of them and is answered with a hint at
  // report, one exchange away.
  if (typed.starts_with('-') || Find(typed) != nullptr || Exists(word) || EndsWithAir(typed)) return std::nullopt;
  std::string text = "tavo32: unknown command '" + std::string(typed) + "'";
  if (const auto nearest = NearestSubcommand(typed)) {
    text += " (did you mean '" + std::string(*nearest) + "'?)";
  } else {
    text += " (see tavo32 --help)";
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  return 2;
}

}  // namespace

// The underscore is part of the prefix, so de_DE.UTF-8 is accepted and deutsch is not. Case
// matters, and an unknown name gives nullopt rather than a default.
std::optional<toolkit::Locale> LocaleNamed(std::string_view name) {
  if (name == "en" || name.starts_with("en_") || name == "english") return toolkit::Locale::English();
  if (name == "de" || name.starts_with("de_") || name == "german") return toolkit::Locale::German();
  if (name == "system") return toolkit::Locale::FromEnvironment();
  return std::nullopt;
}

// Finds the closest name, the earlier row winning a tie, and then drops it if it is too far off.
// The half-length rule allows a name of three or four letters, such as set or dump, one edit only;
// check, with five, may have two, since 4 is less than 5.
std::optional<std::string_view> NearestSubcommand(std::string_view typed) {
  const Row* best = nullptr;
  std::size_t bestDistance = 0;
  for (const Row& row : kRows) {
    const std::size_t distance = EditDistance(typed, row.name);
    if (best == nullptr || distance < bestDistance) {
      best = &row;
      bestDistance = distance;
    }
  }
  // Near enough: at most two edits, and fewer than half the name's letters.
  if (best == nullptr || bestDistance > 2 || 2 * bestDistance >= best->name.size()) return std::nullopt;
  return best->name;
}

Parsed Parse(int argc, const char* const* argv) {
  // The request starts as a window without a file, which is what an empty command line asks for.
  Parsed parsed{std::nullopt, WindowArgs{}};
  if (argc >= 2) {
    // Has to run before CLI11, whose top-level FILE.air positional would otherwise take a mistyped
    // subcommand as the file to open.
    if (auto status = UnknownCommand(argv[1])) {
      parsed.status = status;
      return parsed;
    }
  }
  CLI::App app("the Tavo32 aircraft editor", "tavo32");
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("-h,--help", "show this help and exit");
  app.require_subcommand(0, 1);
  // CLI11 stores into d through references, and the callbacks capture app and d, so both must stay
  // in place until take has run.
  Declared d;
  app.add_flag("--version", d.version, "print the version and exit");
  app.add_option("FILE.air", d.windowFile, "the aircraft file the window opens");
  // These rules span the top level and the subcommands, so they are checked in the callback, after
  // the words have been placed.
  app.callback([&app, &d] {
    const bool file = app.get_option("FILE.air")->count() > 0;
    if (d.version && (file || !app.get_subcommands().empty())) Fail("--version takes no arguments");
    // A word after `--` that the subcommand had no place for comes back up to the window's FILE.
    if (file && !app.get_subcommands().empty()) Fail("unexpected argument " + d.windowFile);
  });
  std::vector<std::pair<CLI::App*, const Row*>> subcommands;
  for (const Row& row : kRows) {
    CLI::App* sub = app.add_subcommand(std::string(row.name), std::string(row.summary));
    row.declare(*sub, d);
    subcommands.emplace_back(sub, &row);
  }
  try {
    // CallForHelp is itself a ParseError, so its handler must stay first, or --help would end as a
    // usage error. Called on the top-level app, help() gives the text of the chosen subcommand
    // when there is one.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    parsed.status = 0;
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.status = UsageError(app, std::vector<std::string>(argv + 1, argv + argc), e);
    return parsed;
  }
  if (d.version) {
    std::printf("%s\n", VersionText().c_str());
    parsed.status = 0;
    return parsed;
  }
  // At most one subcommand can have been parsed, so the first hit ends the search. take moves out
  // of d, which is not used again after it.
  for (auto& [sub, row] : subcommands) {
    if (sub->parsed()) {
      parsed.request = row->take(*sub, d);
      return parsed;
    }
  }
  if (app.get_option("FILE.air")->count() > 0) parsed.request = WindowArgs{d.windowFile};
  return parsed;
}

// Looks at the request and not at Row::window, because tables needs the window only when it has a
// PNG folder.
bool NeedsWindow(const Request& request) {
  if (const auto* tables = std::get_if<TablesArgs>(&request)) return tables->pngDir.has_value();
  return std::holds_alternative<WindowArgs>(request) || std::holds_alternative<ScreenshotArgs>(request);
}

// The flag is the row's fixed one, so tables is listed as headless although --png sends it to the
// window program.
std::vector<SubcommandName> Subcommands() {
  std::vector<SubcommandName> names;
  for (const Row& row : kRows) names.push_back({row.name, row.window});
  return names;
}

std::string VersionText() { return std::string("tavo32 " TAVO32_BUILD_VERSION " (") + kWindowVersion + ")"; }

}  // namespace tavo32::command_line
