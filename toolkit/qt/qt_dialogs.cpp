#include "toolkit/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QStringList>

#include "toolkit/qt/form_view.h"

namespace tavo32::toolkit::qt {
namespace {

// Room a title bar needs besides the title's text: icon and buttons.
constexpr int kTitleBarReserve = 120;

// Once a dialog has closed, the window that raised it is the active one again, also where no window
// manager hands the activation back (its keyboard shortcuts work only while it is active).
class ActiveAgain {
 public:
  explicit ActiveAgain(QWidget* raiser) : raiser_(raiser) {}
  ~ActiveAgain() {
    if (raiser_ != nullptr && raiser_->isVisible()) raiser_->activateWindow();
  }
  ActiveAgain(const ActiveAgain&) = delete;
  ActiveAgain& operator=(const ActiveAgain&) = delete;

 private:
  QWidget* raiser_;
};

}  // namespace

QStringList NameFilters(const std::string& filter) {
  QStringList filters;
  for (const auto& [description, pattern] : SplitFilter(filter)) {
    QString patterns = QString::fromStdString(pattern);
    patterns.replace(';', ' ');
    const auto text = QString::fromStdString(description);
    // A description that already shows its patterns is kept as it is.
    filters << (text.contains('(') ? text : text + " (" + patterns + ")");
  }
  return filters;
}

QWidget* QtDialogs::Raiser() const {
  // A modal window that is up (frmCalc) raised the box; otherwise the main window did.
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : parent_;
}

std::optional<FileDialogResult> QtDialogs::FileDialog(const FileDialogRequest& request) {
  const ActiveAgain activeAgain(Raiser());
  QFileDialog dialog(Raiser(), QString::fromStdString(request.title));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The program asks its own overwrite question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.history.empty()) {
    // The dialog's history lists places: the folders of the files, newest first, once each.
    QStringList history;
    for (const auto& path : request.history) {
      const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
      if (!history.contains(folder)) history << folder;
    }
    dialog.setHistory(history);
  }
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
  if (!request.folder.empty()) dialog.setDirectory(QString::fromStdString(request.folder));
  if (!request.fileName.empty()) {
    const QFileInfo preset(QString::fromStdString(request.fileName));
    if (preset.path() != ".") dialog.setDirectory(preset.path());
    dialog.selectFile(preset.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  FileDialogResult result;
  result.fileName = WithDefaultExtension(dialog.selectedFiles().front().toStdString(), request.defaultExt);
  result.fileTitle = FileTitleOf(result.fileName);
  result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return result;
}

std::int16_t QtDialogs::MessageBox(const std::string& text, const std::string& title, int flags) {
  const ActiveAgain activeAgain(Raiser());
  QMessageBox box(Raiser());
  box.setWindowModality(Qt::WindowModal);
  box.setWindowTitle(QString::fromStdString(title));
  // Paths and aircraft names may hold "<"; a message is never markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(CrToLineBreaks(text)));
  // Help texts, paths and error numbers are worth copying out of the box.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  switch (flags & kIconMask) {
    case kIconStop:
      box.setIcon(QMessageBox::Critical);
      break;
    case kIconExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case kIconInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // A box is at least as wide as its title, which the window frame would otherwise cut short.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarReserve;
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  if ((flags & kButtonMask) == kYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return kAnswerOk;
}

}  // namespace tavo32::toolkit::qt
