#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "editor/cli/console.h"
#include "editor/cli/headless.h"
#include "editor/cli/subcommands.h"
#include "editor/script/script_runner.h"
#include "report/message_boxes.h"

namespace tavo32::cli {

std::optional<toolkit::Locale> LocaleNamed(std::string_view name) {
  if (name == "en" || name.starts_with("en_") || name == "english") return toolkit::Locale::English();
  if (name == "de" || name.starts_with("de_") || name == "german") return toolkit::Locale::German();
  if (name == "system") return toolkit::Locale::FromEnvironment();
  return std::nullopt;
}

int ScriptCommand(const std::vector<std::string>& args) {
  toolkit::Locale locale = toolkit::Locale::English();
  std::optional<std::string> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--locale") {
      if (i + 1 >= args.size()) return UsageError("script", "--locale needs a NAME");
      const auto named = LocaleNamed(args[++i]);
      if (!named) return UsageError("script", "unknown locale " + args[i]);
      locale = *named;
      continue;
    }
    if (arg.starts_with('-')) return UsageError("script", "unknown option " + std::string(arg));
    if (file) return UsageError("script", "one FILE only");
    file = std::string(arg);
  }
  if (!file) return UsageError("script", "no FILE");
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    PutLine(stderr, "tavo32 script: cannot read " + *file);
    return 2;
  }
  script::ScriptRunner runner(locale, report::SupportAddressFromSettings());
  return runner.Run(in, std::cout) == 0 ? 0 : 1;
}

}  // namespace tavo32::cli
