#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

#include "editor/gui/desktop.h"
#include "editor/gui/gui_entry.h"
#include "editor/gui/recent_files.h"
#include "editor/gui/tables_window.h"
#include "toolkit/qt/form_view.h"
#include "toolkit/qt/qt_dialogs.h"

namespace tavo32 {
int RunGui(int argc, char** argv, const SessionSetup& setup) {
  if (!gui::DisplayAvailable()) {
    // Qt would abort with a plugin message; say what works without a display instead.
    std::fputs("tavo32: no display to open the window on; without one, use \"tavo32 screenshot DIR [FILE.air]\" "
               "or \"tavo32 script SCRIPT\" (see tavo32 --help)\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setWindowIcon(gui::ApplicationIcon());
  auto mainForm = editor::BuildMainWindowForm();
  toolkit::qt::QtDialogs dialogs;
  messages::MessageBoxes messages(dialogs, messages::SupportAddressFromSettings());
  const auto locale = toolkit::Locale::FromEnvironment();
  editor::MainWindow window(*mainForm, {});
  toolkit::qt::FormView view(*mainForm, /*quitOnUnload=*/true);
  dialogs.SetParent(view.Window());

  std::vector<std::unique_ptr<toolkit::qt::FormView>> otherViews;
  EditorSession session{*mainForm, window, dialogs, messages, locale, {}};
  session.attachForm = [&otherViews, &view, &session](toolkit::Form& form) {
    auto other = std::make_unique<toolkit::qt::FormView>(form);
    other->SetOwner(view.Window());
    gui::InstallFormKeys(*other, form);
    gui::InstallUndoKeys(*other, form, session);
    otherViews.push_back(std::move(other));
  };
  session.rememberRecentFiles = true;
  if (setup) setup(session);
  window.Load();
  gui::InstallDesktopBehaviour(view, window);
  gui::InstallUndoKeys(view, *mainForm, session);
  gui::InstallRecentFiles(view, session);
  std::unique_ptr<gui::TablesWindow> tablesWindow;
  gui::InstallTablesWindow(view, session, tablesWindow);

  const QScreen* screen = QGuiApplication::primaryScreen();
  view.Window()->resize(gui::FittingWindowSize({1280, 800}, screen ? screen->availableSize() : QSize()));
  mainForm->Show();
  // Setup may already have ended the program (an Exit before the loop runs).
  const int status = mainForm->Loaded() ? app.exec() : 0;
  tablesWindow.reset();
  otherViews.clear();
  // A first open that fails ends the program as a failure; cancelling it does not.
  return window.AgreeFailed() ? 1 : status;
}

}  // namespace tavo32
