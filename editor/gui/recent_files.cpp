/*
 * Offers the remembered files in two places: a list below the start screen's button and a menu on
 * the Open buttons. Both ask the session for the files again whenever they rebuild, and pass a
 * chosen path to OpenGivenFile. Each installer wraps session.fileOpened around the callback it
 * finds there, so one call runs the earlier callback, then refreshes the list, then updates the
 * menus. These callbacks hold widget pointers and must not run once the widgets are gone.
 */
#include "editor/gui/recent_files.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "editor/window/desktop_commands.h"
#include "editor/window/main_window.h"

namespace tavo32::gui {
namespace {

constexpr const char* kPathRole = "tavo32Path";

// "sparrow-fs6.air  (/home/me/aircraft)": the name first, the folder after it.
QString EntryText(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  return file.fileName() + "  (" + file.absolutePath() + ")";
}

// Keeps the start screen's list shown exactly while "I agree !!" is, and only with files to list.
class StartScreenList final : public QObject {
 public:
  StartScreenList(QWidget* agree, QWidget* box, QListWidget* list, EditorSession& session)
      : QObject(box), agree_(agree), box_(box), list_(list), session_(&session) {
    agree->installEventFilter(this);
    Refresh();
  }

  void Refresh() {
    const std::vector<std::string> files = session_->recentFiles();
    list_->clear();
    for (const std::string& path : files) {
      auto* item = new QListWidgetItem(EntryText(path), list_);
      // The full path travels with the item, because the shown text has it rearranged.
      item->setData(Qt::UserRole, QString::fromStdString(path));
      item->setToolTip(QString::fromStdString(path));
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    // isVisibleTo tells whether the button would show if its window did. Plain isVisible would be
    // false here during installation, which happens before the main form is shown.
    box_->setVisible(agree_->isVisibleTo(agree_->window()) && list_->count() > 0);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == agree_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) Refresh();
    // The events are only observed; the button still has to handle them itself.
    return false;
  }

 private:
  QWidget* agree_;
  QWidget* box_;
  QListWidget* list_;
  EditorSession* session_;
};

void InstallStartScreenList(toolkit::qt::FormView& view, EditorSession& session) {
  QWidget* agree = view.Widget("cmdAgree");
  auto* grid = agree != nullptr && agree->parentWidget() != nullptr
                   ? qobject_cast<QGridLayout*>(agree->parentWidget()->layout())
                   : nullptr;
  // Without the button, or with a parent not laid out as a grid, there is no place for the list
  // and the start screen stays as it was.
  if (grid == nullptr) return;
  int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
  grid->getItemPosition(grid->indexOf(agree), &row, &column, &rowSpan, &columnSpan);

  auto* box = new QWidget;
  box->setObjectName("framRecent");
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 8, 0, 0);
  auto* label = new QLabel("Recent files (double-click to open):");
  auto* list = new QListWidget;
  list->setObjectName("lstRecent");
  list->setMinimumWidth(420);
  list->setMaximumHeight(list->fontMetrics().height() * 11);
  label->setBuddy(list);
  layout->addWidget(label);
  layout->addWidget(list);
  // The box goes right below the button: a button at row 3 spanning 2 rows puts it at row 5,
  // across the same columns. Adding it also gives the box its parent.
  grid->addWidget(box, row + rowSpan, column, 1, columnSpan, Qt::AlignHCenter | Qt::AlignTop);

  // Must follow addWidget: the constructor may show the box, and without a parent it would open as
  // a window of its own. The box owns the keeper.
  auto* keeper = new StartScreenList(agree, box, list, session);
  editor::MainWindow& window = session.window;
  QObject::connect(list, &QListWidget::itemActivated, box, [&window](QListWidgetItem* item) {
    editor::OpenGivenFile(window, item->data(Qt::UserRole).toString().toStdString());
  });
  session.fileOpened = [keeper, previous = session.fileOpened] {
    // Called without a test, so fileOpened must already hold a callable when this is installed.
    previous();
    keeper->Refresh();
  };
}

// The menu of one Open button, made anew each time it opens.
void FillOpenMenu(QMenu* menu, toolkit::Control& open, EditorSession& session) {
  menu->clear();
  QAction* dialog = menu->addAction("&Open .AIR...");
  // A button with a menu opens that menu when pressed, so this entry is what still leads to the
  // control's own click.
  QObject::connect(dialog, &QAction::triggered, menu, [&open] { open.Click(); });
  const std::vector<std::string> files = session.recentFiles();
  if (!files.empty()) menu->addSeparator();
  int number = 0;
  for (const std::string& path : files) {
    ++number;
    // Files 1 to 9 have their digit as access key; the tenth reads 10 with 0 as its key. This fits
    // the limit of ten in kRecentFileCount.
    const QString prefix = number < 10 ? QString("&%1 ").arg(number) : QString("1&0 ");
    QAction* action = menu->addAction(prefix + EntryText(path));
    action->setProperty(kPathRole, QString::fromStdString(path));
    editor::MainWindow& window = session.window;
    QObject::connect(action, &QAction::triggered, menu, [&window, path] { editor::OpenGivenFile(window, path); });
  }
}

void InstallOpenMenus(toolkit::qt::FormView& view, EditorSession& session) {
  std::vector<std::pair<QPushButton*, toolkit::Control*>> buttons;
  for (int tab = 0; tab < editor::kTabCount; ++tab) {
    const std::string key = "cmdOpen" + std::to_string(tab);
    auto* button = qobject_cast<QPushButton*>(view.Widget(key));
    toolkit::Control* control = session.mainForm.FindKey(key);
    // Only tabs with both a push button and a form control take part; the others are skipped.
    if (button != nullptr && control != nullptr) buttons.emplace_back(button, control);
  }
  // A button gets its menu only while there are files to list: until then a click opens the
  // dialog at once, as it always has.
  const auto update = [buttons, &session] {
    const bool any = !session.recentFiles().empty();
    for (auto [button, control] : buttons) {
      if (!any) {
        if (QMenu* menu = button->menu()) {
          button->setMenu(nullptr);
          // Deletion waits for the event loop, so the menu is not destroyed under a handler of one
          // of its own entries.
          menu->deleteLater();
        }
        continue;
      }
      // A menu already in place needs no update, since aboutToShow refills it.
      if (button->menu() != nullptr) continue;
      auto* menu = new QMenu(button);
      menu->setObjectName(button->objectName() + "Menu");
      toolkit::Control* open = control;
      QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, open, &session] { FillOpenMenu(menu, *open, session); });
      FillOpenMenu(menu, *open, session);
      button->setMenu(menu);
    }
  };
  update();
  session.fileOpened = [update, previous = session.fileOpened] {
    previous();
    update();
  };
}

}  // namespace

void InstallRecentFiles(toolkit::qt::FormView& view, EditorSession& session) {
  InstallStartScreenList(view, session);
  InstallOpenMenus(view, session);
}

}  // namespace tavo32::gui
