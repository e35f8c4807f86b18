#pragma once
// What Qt says on standard error: warnings a user can act on, and every critical or fatal
// message; not the platform plugins' notes (an offscreen platform that cannot size windows,
// a missing runtime folder) nor debug and info messages.
#include <QString>
#include <QtGlobal>

namespace tavo32::gui {

// True when a message of this type, category and text goes to standard error.
bool QtMessageShown(QtMsgType type, const char* category, const QString& text);

// Routes Qt's messages through QtMessageShown (before the QApplication is made).
void InstallQtMessageFilter();

}  // namespace tavo32::gui
