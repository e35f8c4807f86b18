#include <QApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "editor/gui/gui_entry.h"
#include "editor/toolkit/qt/form_view.h"
#include "editor/toolkit/qt/qt_dialogs.h"

namespace tavo32 {

int RunGui(int argc, char** argv, const SessionSetup& setup) {
  QApplication app(argc, argv);
  auto korvel = editor::BuildKorvelForm();
  toolkit::qt::QtDialogs dialogs;
  report::MessageBoxes messages(dialogs, report::SupportAddressFromSettings());
  const auto locale = toolkit::Locale::FromEnvironment();
  editor::KorvelWindow window(*korvel, {});
  toolkit::qt::FormView view(*korvel, /*quitOnUnload=*/true);
  dialogs.SetParent(view.Window());

  std::vector<std::unique_ptr<toolkit::qt::FormView>> otherViews;
  EditorSession session{*korvel, window, dialogs, messages, locale,
                        [&otherViews](toolkit::Form& form) {
                          otherViews.push_back(std::make_unique<toolkit::qt::FormView>(form));
                        }};
  if (setup) setup(session);
  window.Load();

  view.Window()->resize(1280, 800);
  korvel->Show();
  // Setup may already have ended the program (an Exit before the loop runs).
  const int status = korvel->Loaded() ? app.exec() : 0;
  otherViews.clear();
  return status;
}

}  // namespace tavo32
