#pragma once
// The files opened lately, two clicks away: a list below "I agree !!" on the start screen
// (double-click or Return opens one) and a drop-down menu on every Open button ("Open .AIR..."
// for the dialog, then the files). Both open a file as if the Open dialog had returned it.
#include "editor/window/session.h"
#include "toolkit/qt/form_view.h"

namespace tavo32::gui {

void InstallRecentFiles(toolkit::qt::FormView& view, EditorSession& session);

}  // namespace tavo32::gui
