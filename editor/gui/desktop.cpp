/*
 * Gives a form's Qt window its keys, file drops, icon and opening size. The Install functions walk
 * constant key tables and make a QShortcut for each matching row, owned by the window and active
 * only in it, so F1 can act differently in a second window. The shortcuts do no work of their own:
 * they run a desktop command, click a button or call the session. Their handlers hold references
 * to the main window, form or session, which must outlive the shortcuts.
 */
#include "editor/gui/desktop.h"

#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "editor/window/desktop_commands.h"

// The icon resource is compiled into this static library, so nothing registers it unless asked;
// Q_INIT_RESOURCE only works outside a namespace.
static void InitWindowIconResource() { Q_INIT_RESOURCE(tavo32_window_icon); }

namespace tavo32::gui {
namespace {

using editor::DesktopCommand;

struct ShortcutRow {
  QKeySequence keys;
  DesktopCommand command;
};

const ShortcutRow kShortcuts[] = {
    {QKeySequence(Qt::CTRL | Qt::Key_O), DesktopCommand::kOpen},
    {QKeySequence(Qt::CTRL | Qt::Key_S), DesktopCommand::kSave},
    {QKeySequence(Qt::CTRL | Qt::Key_Q), DesktopCommand::kExit},
    {QKeySequence(Qt::CTRL | Qt::Key_W), DesktopCommand::kExit},
    {QKeySequence(Qt::Key_F1), DesktopCommand::kHelp},
};

struct FormKeyRow {
  const char* form;
  Qt::Key key;
  const char* button;
};

const FormKeyRow kFormKeys[] = {
    {"frmCalc", Qt::Key_F1, "cmdHelpC"},
    {"frmCalc", Qt::Key_Escape, "cmdBack"},
};

// Room left for the window frame and the desktop's panels.
constexpr int kFrameReserve = 40;

struct UndoKeyRow {
  QKeyCombination keys;
  bool undo;  // else redo
};

const UndoKeyRow kUndoKeys[] = {
    {Qt::CTRL | Qt::Key_Z, true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, false},
    {Qt::CTRL | Qt::Key_Y, false},
};

bool IsUndoKey(const QKeyEvent& key) {
  // The comparison is exact, so Ctrl+Shift+Z does not match the Ctrl+Z row. Only the keypad flag
  // is dropped first, as the table's combinations carry none.
  const auto pressed = QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key()));
  for (const auto& row : kUndoKeys) {
    if (row.keys == pressed) return true;
  }
  return false;
}

// A text box would take the undo keys for its own history of keystrokes; declining them lets the
// window's shortcuts have them.
class UndoKeysToWindow final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || !IsUndoKey(*static_cast<QKeyEvent*>(event))) return false;
    // Returning true keeps the event from the box, which would accept it; left ignored, it lets Qt
    // go on matching shortcuts.
    event->ignore();
    return true;
  }
};

}  // namespace

QIcon ApplicationIcon() {
  // Must come first: the listing below finds no sizes until the resource is registered.
  InitWindowIconResource();
  QIcon icon;
  for (const QString& size : QDir(":/icons").entryList(QDir::Dirs)) icon.addFile(":/icons/" + size + "/tavo32.png");
  return icon;
}

QSize FittingWindowSize(QSize preferred, QSize available) {
  if (!available.isValid() || available.isEmpty()) return preferred;
  // With 1280 x 800 preferred and 1366 x 768 free, the width stays 1280 and the height becomes 768
  // - 40 = 728. The floors of 320 and 240 apply to the screen's limit, not to a smaller preferred
  // size.
  return {std::min(preferred.width(), std::max(320, available.width() - kFrameReserve)),
          std::min(preferred.height(), std::max(240, available.height() - kFrameReserve))};
}

void InstallDesktopBehaviour(toolkit::qt::FormView& view, editor::MainWindow& window) {
  QWidget* top = view.Window();
  for (const auto& row : kShortcuts) {
    auto* shortcut = new QShortcut(row.keys, top);
    shortcut->setContext(Qt::WindowShortcut);
    const DesktopCommand command = row.command;
    QObject::connect(shortcut, &QShortcut::activated, top,
                     [&window, command] { editor::RunDesktopCommand(window, command); });
  }
  view.SetDropHandler([&window](const std::vector<std::string>& paths) {
    if (!paths.empty()) editor::OpenGivenFile(window, paths.front());
  });
}

void InstallFormKeys(toolkit::qt::FormView& view, toolkit::Form& form) {
  for (const auto& row : kFormKeys) {
    if (form.Name() != row.form) continue;
    auto* shortcut = new QShortcut(QKeySequence(row.key), view.Window());
    shortcut->setContext(Qt::WindowShortcut);
    const std::string button = row.button;
    QObject::connect(shortcut, &QShortcut::activated, view.Window(), [&form, button] {
      // The button is looked up at each key press, so the key does nothing while it is missing or
      // hidden.
      if (toolkit::Control* control = form.FindKey(button); control != nullptr && control->Visible()) control->Click();
    });
  }
}

void InstallUndoKeys(toolkit::qt::FormView& view, toolkit::Form& form, EditorSession& session) {
  QWidget* top = view.Window();
  for (const auto& row : kUndoKeys) {
    auto* shortcut = new QShortcut(QKeySequence(row.keys), top);
    shortcut->setContext(Qt::WindowShortcut);
    const bool undo = row.undo;
    QObject::connect(shortcut, &QShortcut::activated, top, [&session, undo] { undo ? session.undo() : session.redo(); });
  }
  // One filter, owned by the window, serves the text boxes the form has now; a box added later
  // would not get it.
  auto* filter = new UndoKeysToWindow(top);
  for (const auto& control : form.Controls()) {
    if (control->Kind() != toolkit::ControlKind::kTextBox) continue;
    if (QWidget* box = view.Widget(control->Key())) box->installEventFilter(filter);
  }
}

bool DisplayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace tavo32::gui
