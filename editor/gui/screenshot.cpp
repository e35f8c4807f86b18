// `tavo32 screenshot DIR`: the start screen and each tab (with FILE also the Tables window) as
// PNG files, drawn on Qt's offscreen platform so it runs without a display.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "aircraft/versions.h"
#include "aircraft/model.h"
#include "editor/gui/gui_entry.h"
#include "editor/gui/png_file.h"
#include "editor/gui/tables_window.h"
#include "toolkit/qt/form_view.h"
#include "editor/window/visibility_rules.h"

namespace tavo32 {

namespace {

std::string Slug(std::string caption) {
  std::string slug;
  for (char c : caption) {
    if (std::isalnum(static_cast<unsigned char>(c))) slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return slug;
}

bool Save(QWidget* window, const std::string& path) {
  QApplication::processEvents();
  const WriteOutcome written = gui::WritePngFile(window->grab().toImage(), path);
  if (written.ok) {
    std::printf("%s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "tavo32 screenshot: cannot write %s\n", written.Message().c_str());
  return false;
}

std::string TabFileName(toolkit::Control& tabs, int tab) {
  return "tab" + std::to_string(tab) + "-" + Slug(tabs.List()[static_cast<std::size_t>(tab)]) + ".png";
}

// The tabs as "I agree !!" leaves them for FILE: opened through the installed
// commands, with every group shown that the user can reach. Boxes the open raises go to stderr.
int ScreenshotsOfFile(const std::string& dir, const char* file, const SessionSetup& setup) {
  auto mainForm = editor::BuildMainWindowForm();
  editor::MainWindow window(*mainForm, {});
  toolkit::ScriptedDialogs dialogs;
  dialogs.QueueFile(file);
  messages::MessageBoxes messages(dialogs, messages::SupportAddressFromSettings());
  const auto locale = toolkit::Locale::FromEnvironment();
  // frmCalc gets its renderer as in the window.
  std::unique_ptr<toolkit::qt::FormView> calcView;
  toolkit::Form* calc = nullptr;
  EditorSession session{*mainForm, window, dialogs, messages, locale, [&](toolkit::Form& form) {
                          calc = &form;
                          calcView = std::make_unique<toolkit::qt::FormView>(form);
                        }};
  if (setup) setup(session);
  window.Load();
  toolkit::qt::FormView view(*mainForm);
  view.Window()->resize(1280, 800);
  mainForm->Show();

  (*mainForm)("cmdAgree").Click();
  for (const auto& box : dialogs.Messages()) std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.text.c_str());
  if (!mainForm->Loaded()) {
    std::fprintf(stderr, "tavo32 screenshot: %s could not be opened\n", file);
    return 1;
  }
  // Every group the user can reach: FSFS files hide the Scalars group's way in.
  for (auto group : {editor::Group::kLocations, editor::Group::kSurfaces, editor::Group::kEngineUnknowns}) {
    window.ShowGroup(group);
  }
  if ((*mainForm)("cmdShowScal").Visible() || (*mainForm)("lblTab4", 35).Visible()) window.ShowGroup(editor::Group::kScalars);
  auto& tabs = (*mainForm)("SSTab1");
  bool ok = true;
  for (int tab = 0; tab < editor::kTabCount; ++tab) {
    tabs.SetTab(tab);
    ok = Save(view.Window(), dir + "/" + TabFileName(tabs, tab)) && ok;
  }
  // The calculated-values window, where the file's version offers it; it runs modally, so it
  // is drawn and closed from inside its own loop.
  if (calc != nullptr && (*mainForm)("framTab4", 6).Visible()) {
    QTimer::singleShot(0, [&] {
      ok = Save(calcView->Window(), dir + "/calc.png") && ok;
      (*calc)("cmdBack").Click();
    });
    (*mainForm)("cmdSecondary").Click();
  }
  // The Tables window (Ctrl+T) on the same aircraft.
  if (const AircraftModel* model = session.openAircraft()) {
    gui::TablesWindow tables;
    tables.SetAircraft(*model, QString::fromStdString(session.openFileTitle()));
    tables.show();
    ok = Save(&tables, dir + "/tables.png") && ok;
    // A 9 x 9 grid, with its heat map, where the aircraft holds one.
    if (tables.SelectTable("0503") || tables.SelectTable("0504")) {
      tables.resize(1400, 560);
      ok = Save(&tables, dir + "/tables-grid.png") && ok;
    }
  }
  return ok ? 0 : 1;
}

}  // namespace

int RunScreenshots(const std::string& dir, const std::optional<std::string>& file, char** argv,
                   const SessionSetup& setup) {
  // DIR is a folder (or a link to one, wherever it leads, as a Save folder may be); each file in it
  // follows the writer's target rule.
  if (!QDir().mkpath(QString::fromLocal8Bit(dir.c_str()))) {
    std::fprintf(stderr, "tavo32 screenshot: cannot create %s\n", dir.c_str());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  if (file) return ScreenshotsOfFile(dir, file->c_str(), setup);

  auto mainForm = editor::BuildMainWindowForm();
  editor::MainWindow window(*mainForm, {});
  // An FS6 piston aircraft with every optional control in use: each group then
  // shows all of its frames.
  window.Commands().fileVersion = [] { return kVersionFs6; };
  window.Load();
  toolkit::qt::FormView view(*mainForm);
  view.Window()->resize(1280, 800);
  mainForm->Show();

  bool ok = Save(view.Window(), dir + "/start.png");

  editor::VisibilityInputs inputs;
  inputs.version = kVersionFs6;
  inputs.engineType = 0;
  inputs.numEngines = 4;
  inputs.nav2 = true;
  inputs.colours.fill(-4096);
  (*mainForm)("cmdAgree").SetVisible(false);
  (*mainForm)("SSTab1").SetVisible(true);
  for (auto group : {editor::Group::kLocations, editor::Group::kSurfaces, editor::Group::kEngineUnknowns,
                     editor::Group::kScalars}) {
    window.ShowGroup(group);
  }
  editor::ApplyVisibilityRules(*mainForm, inputs);
  editor::ApplyEnablingRules(*mainForm, 1, 1, 1);

  auto& tabs = (*mainForm)("SSTab1");
  for (int tab = 0; tab < editor::kTabCount; ++tab) {
    tabs.SetTab(tab);
    const auto name = "tab" + std::to_string(tab) + "-" + Slug(tabs.List()[static_cast<std::size_t>(tab)]);
    ok = Save(view.Window(), dir + "/" + name + ".png") && ok;
  }
  // The jet engine frame shares its place with the piston one.
  inputs.engineType = 1;
  editor::ApplyVisibilityRules(*mainForm, inputs);
  tabs.SetTab(3);
  ok = Save(view.Window(), dir + "/tab3-engines-jet.png") && ok;
  return ok ? 0 : 1;
}

}  // namespace tavo32
