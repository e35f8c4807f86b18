// tavo32-gui: the editor window (`tavo32 [FILE.air]`), `tavo32 screenshot` and `tavo32 tables --png`,
// started by tavo32.
#include <cstdio>
#include <cstring>
#include <memory>

#include "fileio/file_writer.h"
#include "editor/commands/editor_app.h"
#include "editor/gui/gui_entry.h"
#include "editor/gui/qt_messages.h"

int main(int argc, char** argv) {
  tavo32::IgnoreFileSizeSignal();
  tavo32::gui::InstallQtMessageFilter();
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
  if (argc >= 2 && std::strcmp(argv[1], "tables") == 0) return tavo32::RunTablesPng(argc, argv);
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs("usage: tavo32 [FILE.air] (tavo32-gui is started by tavo32; see tavo32 --help)\n", stderr);
    return 2;
  }
  return tavo32::RunGui(argc, argv, install(argc == 2 ? argv[1] : nullptr));
}
