#pragma once
// Real Qt widgets for a toolkit form, built from the form's controls and their
// grid places, kept in step with the model both ways: a user's action goes into
// the model through the same setters code uses (so it raises the same events),
// and every model change is mirrored into its widget without echoing back.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/form.h"

class QEventLoop;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStatusBar;
class QString;
class QObject;
class QWidget;

namespace tavo32::toolkit::qt {

class FormView final : public FormHost {
 public:
  // Builds the widgets and becomes the form's host. With quitOnUnload, unloading
  // the form ends the Qt application (the main window).
  explicit FormView(Form& form, bool quitOnUnload = false);
  ~FormView() override;
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  QWidget* Window() const { return window_.get(); }
  // The widget of a control by key ("txtTankCap(3)"); nullptr when unknown.
  // Widgets also carry the key as objectName.
  QWidget* Widget(std::string_view key) const;
  // The widget a tab page's controls are placed in (inside the page's scroll area).
  QWidget* PageContent(std::string_view tabKey, int page) const;
  // The window's status bar: the form's status text, and the invalid note of the box edited last
  // (or focused) while it has one.
  QStatusBar* StatusBar() const { return statusBar_; }

  // The window this one belongs to: it opens transient for it and centred over it.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  // Files dropped onto the window (local paths, in drop order); without a handler drops are refused.
  using DropHandler = std::function<void(const std::vector<std::string>& paths)>;
  void SetDropHandler(DropHandler handler);

  void PropertyChanged(Control& control, Property property) override;
  void CaptionChanged(Form& form) override;
  void ModifiedChanged(Form& form) override;
  void Shown(Form& form) override;
  void ShowModal(Form& form) override;
  void Hidden(Form& form) override;
  void Unloaded(Form& form) override;
  void StatusChanged(Form& form) override;
  void ReadOnlyChanged(Form& form) override;

 private:
  class EventBridge;

  void Build();
  QWidget* Create(Control& control);
  QGridLayout* ContainerOf(const Control& control);
  void Apply(Control& control, Property property);
  void ApplyAll(Control& control);
  // Whether the user may change the control's value: its own Enabled and Locked, and the form's
  // ReadOnly.
  void ApplyEditable(Control& control, QWidget* widget);
  void ApplyInvalidNote(Control& control, QWidget* widget);
  void FinishGrids();
  void OrderFocus();
  void QuitModal();
  // Return on the window: the shown default button's click; false when there is none.
  bool ClickDefaultButton();
  void UpdateTitle();

  Form& form_;
  bool quitOnUnload_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<EventBridge> bridge_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  std::map<std::string, QGridLayout*, std::less<>> grids_;  // container key (tab pages "SSTab1#2")
  std::map<std::string, QWidget*, std::less<>> pageContents_;  // tab page key -> its content widget
  DropHandler dropHandler_;
  QGridLayout* rootGrid_ = nullptr;
  QEventLoop* modalLoop_ = nullptr;
  QWidget* owner_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* statusText_ = nullptr;
  std::string noteShown_;  // key of the control whose invalid note the status bar shows
  bool tearingDown_ = false;
};

// The width a single-line box needs to show `text` whole at its font.
int TextBoxWidthFor(const QLineEdit& edit, const QString& text);

// "&&" shows one "&"; a lone "&" (an access key) is dropped, for widgets that
// do not take access keys.
std::string WithoutAccessKeys(std::string_view caption);
// Carriage returns (alone or before a line feed) become line feeds.
std::string CrToLineBreaks(std::string_view text);

}  // namespace tavo32::toolkit::qt
