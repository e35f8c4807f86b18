#pragma once
// An editor session with scripted dialogs and the English number locale, and
// short ways to fill it from a model or open files through its commands.

#include <filesystem>
#include <string>
#include <vector>

#include "editor/commands/editor_app.h"
#include "aircraft/model.h"
#include "editor/tabs/tab_fillers.h"
#include "toolkit/dialogs.h"
#include "temp_files.h"

namespace tavo32::testing {

struct EditorFixture {
  explicit EditorFixture(toolkit::Locale locale = toolkit::Locale::English())
      : editor(std::move(locale), "help@example.invalid"), dialogs(editor.Dialogs()) {}

  commands::HeadlessEditor editor;
  toolkit::ScriptedDialogs& dialogs;

  AircraftModel& Model() { return editor.Model(); }
  commands::FileCommands& Files() { return editor.Files(); }
  toolkit::Form& Form() { return editor.MainForm(); }
  toolkit::Control& At(const std::string& key) { return editor.MainForm().At(key); }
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
    } else {
      Form()("cmdOpen0").Click();
    }
    return Files().State().FileLoaded;
  }

  // The titles and texts of the boxes shown since the last call.
  std::vector<std::pair<std::string, std::string>> TakeBoxes() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& box : dialogs.Messages()) out.emplace_back(box.title, box.text);
    dialogs.ClearRecords();
    return out;
  }
};

}  // namespace tavo32::testing
