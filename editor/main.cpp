#include <cstring>
#include <memory>

#include "editor/cli/headless.h"
#include "editor/commands/editor_app.h"
#include "editor/gui/gui_entry.h"
#include "editor/script/script_runner.h"

int main(int argc, char** argv) {
  std::unique_ptr<tavo32::commands::EditorApp> app;
  // Installs the aircraft commands; `file`, when given, is what the first Open
  // ("I agree !!") takes without asking.
  const auto install = [&app](const char* file) {
    return [&app, file](tavo32::EditorSession& session) {
      app = std::make_unique<tavo32::commands::EditorApp>(session);
      if (file != nullptr) app->Files().PresetNextOpen(file);
    };
  };
  if (argc >= 2 && std::strcmp(argv[1], "screenshot") == 0) {
    return tavo32::RunScreenshots(argc, argv, install(argc == 4 ? argv[3] : nullptr));
  }
  if (argc >= 2 && std::strcmp(argv[1], "script") == 0) return tavo32::script::RunScriptCommand(argc, argv);
  if (auto status = tavo32::cli::RunHeadlessCommand(argc, argv)) return *status;
  // The only argument left here is an AIR file.
  return tavo32::RunGui(argc, argv, install(argc == 2 ? argv[1] : nullptr));
}
