// tavo32-gui: the editor window (`tavo32 [FILE.air]`), `tavo32 screenshot` and `tavo32 tables --png`,
// started by tavo32 with its own arguments, which are parsed here by the same parser.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "editor/command_line/command_line.h"
#include "editor/commands/editor_app.h"
#include "editor/gui/gui_entry.h"
#include "editor/gui/qt_messages.h"
#include "fileio/file_writer.h"

int main(int argc, char** argv) {
  tavo32::IgnoreFileSizeSignal();
  tavo32::gui::InstallQtMessageFilter();
  namespace cl = tavo32::command_line;
  std::unique_ptr<tavo32::commands::EditorApp> app;
  // Installs the aircraft commands; `file`, when given, is what the first Open
  // ("I agree !!") takes without asking.
  const auto install = [&app](std::optional<std::string> file) {
    return [&app, file](tavo32::EditorSession& session) {
      app = std::make_unique<tavo32::commands::EditorApp>(session);
      if (file) app->Files().PresetNextOpen(*file);
    };
  };
  const cl::Parsed parsed = cl::Parse(argc, argv);
  if (parsed.status) return *parsed.status;
  if (const auto* window = std::get_if<cl::WindowArgs>(&parsed.request)) {
    // Qt sees no arguments: a file named like one of its options stays a file.
    return tavo32::RunGui(1, argv, install(window->file));
  }
  if (const auto* shots = std::get_if<cl::ScreenshotArgs>(&parsed.request)) {
    return tavo32::RunScreenshots(shots->dir, shots->file, argv, install(shots->file));
  }
  if (const auto* tables = std::get_if<cl::TablesArgs>(&parsed.request); tables != nullptr && tables->pngDir) {
    return tavo32::RunTablesPng(tables->file, *tables->pngDir, argv);
  }
  std::fputs("tavo32-gui runs the window commands only; tavo32 runs the others (see tavo32 --help)\n", stderr);
  return 2;
}
