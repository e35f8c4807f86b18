#pragma once
// The dialogs interface on Qt's file dialog and message box.
#include "toolkit/dialogs.h"

#include <QStringList>

class QWidget;

namespace tavo32::toolkit::qt {

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override;
  std::int16_t MessageBox(const std::string& text, const std::string& title, int flags) override;

 private:
  QWidget* Raiser() const;
  QWidget* parent_;
};

// "Desc|*.air|All|*.*" as Qt name filters ("Desc (*.air)").
QStringList NameFilters(const std::string& filter);

}  // namespace tavo32::toolkit::qt
