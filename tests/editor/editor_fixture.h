#pragma once
// An editor session with scripted dialogs and the English number locale, and
// short ways to fill it from a model or open files through its commands.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "aircraft/commands/editor_app.h"
#include "aircraft/model.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/toolkit/dialogs.h"

namespace tavo32::testing {

struct EditorFixture {
  explicit EditorFixture(toolkit::Locale locale = toolkit::Locale::English())
      : editor(std::move(locale), "help@example.invalid"), dialogs(editor.Dialogs()) {}

  commands::HeadlessEditor editor;
  toolkit::ScriptedDialogs& dialogs;

  AircraftModel& Model() { return editor.Model(); }
  commands::FileCommands& Files() { return editor.Files(); }
  toolkit::Form& Form() { return editor.Korvel(); }
  toolkit::Control& At(const std::string& key) { return editor.Korvel().At(key); }
  const std::string& Text(const std::string& key) { return At(key).Text(); }

  // Fills every tab from the model as an open of `version` would.
  void Fill(int version, std::string path = "/data/TEST.AIR", std::int64_t length = 1234) {
    Model().FileVersion = version;
    tabs::FillContext ctx(Form(), Model(), editor.Boxes(), editor.Locale(), {std::move(path), length});
    tabs::FillAllTabs(ctx, version);
  }

  // The Open command with the dialog answered by `path`; the first one runs
  // through "I agree !!" as the window does.
  bool Open(const std::filesystem::path& path) {
    dialogs.QueueFile(path.string());
    return RunOpen();
  }
  bool CancelOpen() {
    dialogs.QueueCancel();
    return RunOpen();
  }
  bool RunOpen() {
    toolkit::Control& agree = Form()("cmdAgree");
    if (agree.Visible()) {
      agree.Click();
      return Files().State().FileLoaded;
    }
    return Files().Open();
  }

  // The titles and texts of the boxes shown since the last call.
  std::vector<std::pair<std::string, std::string>> TakeBoxes() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& box : dialogs.Messages()) out.emplace_back(box.title, box.text);
    dialogs.ClearRecords();
    return out;
  }
};

// A fresh folder under the test's temporary directory.
inline std::filesystem::path TempFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("tavo32-editor-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tavo32::testing
