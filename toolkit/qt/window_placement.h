#pragma once
// Where a second window opens: transient for the window it belongs to (so the window manager
// keeps it above that one and places it with it) and centred over it, inside the screen's
// free area.
class QWidget;

namespace tavo32::toolkit::qt {

// Call before showing `window`; does nothing without an owner.
void PlaceOver(QWidget* window, QWidget* owner);

}  // namespace tavo32::toolkit::qt
