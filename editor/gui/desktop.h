#pragma once
// The Tavo32 window as a desktop program: a size that fits the screen, the standard keys, and
// files dropped onto it.
#include <QIcon>
#include <QSize>

#include "toolkit/qt/form_view.h"
#include "editor/window/main_window.h"
#include "editor/window/session.h"

namespace tavo32::gui {

// The size the window opens at: `preferred`, or less where the screen's free area is smaller.
QSize FittingWindowSize(QSize preferred, QSize available);

// Ctrl+O, Ctrl+S, Ctrl+Q, Ctrl+W and F1 on the window, and drops of files (the first one is
// opened as if the Open dialog had returned it).
void InstallDesktopBehaviour(toolkit::qt::FormView& view, editor::MainWindow& window);

// The application icon of the desktop entry, in every size it is installed in.
QIcon ApplicationIcon();

// F1 and Esc on a further window (frmCalc): each clicks the button that already does it there
// (Help, Back), so a key acts exactly as the click would.
void InstallFormKeys(toolkit::qt::FormView& view, toolkit::Form& form);

// Ctrl+Z undoes the last edit step, Ctrl+Shift+Z and Ctrl+Y redo it, on the view's window
// (the main window, frmCalc), also while a box has the focus: the session's history, not the
// box's own, takes the keys.
void InstallUndoKeys(toolkit::qt::FormView& view, toolkit::Form& form, EditorSession& session);

// True when Qt has a screen to show a window on (a display, or a platform chosen by
// QT_QPA_PLATFORM such as offscreen).
bool DisplayAvailable();

}  // namespace tavo32::gui
