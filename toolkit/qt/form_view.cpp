#include "toolkit/qt/form_view.h"

#include "toolkit/qt/window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>

#include "toolkit/user_actions.h"

namespace tavo32::toolkit::qt {

int TextBoxWidthFor(const QLineEdit& edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  const QMargins margins = edit.textMargins();
  constexpr int kInnerMargin = 2;  // QLineEdit's own space on each side of the text
  const QSize content(edit.fontMetrics().horizontalAdvance(text) + 2 * kInnerMargin + margins.left() + margins.right(),
                      edit.fontMetrics().height());
  return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &edit).width();
}

namespace {

constexpr int kMinimumBoxWidth = 48;

QString Q(const std::string& text) { return QString::fromStdString(text); }

const char* const kKeyProperty = "tavo32Key";
// Set on a box whose text was not taken; the box's style sheet draws it.
const char* const kInvalidProperty = "tavo32Invalid";
// Set on the editable boxes of a read-only form, which the same style sheet greys.
const char* const kEditsOffProperty = "tavo32EditsOff";
const char* const kEntryBoxStyle =
    "QLineEdit[tavo32Invalid=\"true\"] { border: 2px solid #d00000; background: #fff0f0; }"
    "QLineEdit[tavo32EditsOff=\"true\"]:enabled { background: #e8e8e8; color: #404040; }";
const char* const kGreyBoxStyle = "QLineEdit { background: #c0c0c0; }";

std::string PageKey(std::string_view parent, int page) { return std::string(parent) + "#" + std::to_string(page); }

std::vector<std::string> LocalFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (mime == nullptr || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

bool IsReturn(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// A property the widget's style sheet selects on; the style looks again when it changes.
void SetStyleProperty(QWidget* widget, const char* name, bool value) {
  if (widget->property(name).toBool() == value) return;
  widget->setProperty(name, value);
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

// Multi-line boxes keep CR LF line ends in the model, as text boxes always have.
std::string ToModelLines(const QString& text) {
  std::string out;
  for (char c : text.toStdString()) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string WithoutAccessKeys(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

std::string CrToLineBreaks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Mouse events of labels, frames and text boxes, and the window's close.
class FormView::EventBridge final : public QObject {
 public:
  explicit EventBridge(FormView& view) : view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (view_.tearingDown_) return false;
    if (watched == view_.window_.get()) return WindowEvent(event);
    auto* control = ControlOf(watched);
    if (!control) return false;
    const auto type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
      FocusEvent(*control, static_cast<QFocusEvent*>(event));
      return false;
    }
    const bool leftButton = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                             type == QEvent::MouseButtonDblClick) &&
                            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!leftButton) return false;
    switch (control->Kind()) {
      case ControlKind::kLabel:
        // Labels take their own clicks so a frame behind them does not see them.
        if (type == QEvent::MouseButtonRelease && control->Enabled()) ClickControl(*control);
        if (type == QEvent::MouseButtonDblClick && control->Enabled()) DoubleClickControl(*control);
        return true;
      case ControlKind::kFrame:
        if (type == QEvent::MouseButtonDblClick && control->Enabled()) DoubleClickControl(*control);
        return type != QEvent::MouseButtonRelease;
      case ControlKind::kTextBox:
        if (type == QEvent::MouseButtonRelease && control->Enabled()) ClickControl(*control);
        if (type == QEvent::MouseButtonDblClick && control->Enabled()) DoubleClickControl(*control);
        return false;
      default:
        return false;
    }
  }

 private:
  bool WindowEvent(QEvent* event) {
    switch (event->type()) {
      case QEvent::Close:
        // Closing the window is unloading its form.
        if (view_.form_.Loaded()) view_.form_.Unload();
        return false;
      case QEvent::KeyPress:
        // Reaches the window only when the focused widget left Return alone.
        return IsReturn(event) && view_.ClickDefaultButton();
      case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (view_.dropHandler_ && !LocalFiles(drag->mimeData()).empty()) drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const auto paths = LocalFiles(drop->mimeData());
        if (!view_.dropHandler_ || paths.empty()) return true;
        drop->acceptProposedAction();
        view_.dropHandler_(paths);
        return true;
      }
      default:
        return false;
    }
  }

  void FocusEvent(Control& control, const QFocusEvent* event) {
    Form& form = view_.form_;
    // A message box or another window taking the keyboard for a while leaves the box in focus.
    const auto reason = event->reason();
    const bool windowSwitch = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (event->gotFocus()) {
      FocusControl(control);
      // Moving into a box whose text was not taken says so again.
      if (!windowSwitch && !control.InvalidNote().empty()) view_.ApplyInvalidNote(control, view_.Widget(control.Key()));
      return;
    }
    if (!windowSwitch && form.Focused() == &control) FocusNothing(form);
  }

  Control* ControlOf(QObject* object) const {
    const auto key = object->property(kKeyProperty);
    if (!key.isValid()) return nullptr;
    return view_.form_.FindKey(key.toString().toStdString());
  }

  FormView& view_;
};

FormView::FormView(Form& form, bool quitOnUnload)
    : form_(form), quitOnUnload_(quitOnUnload), window_(std::make_unique<QWidget>()),
      bridge_(std::make_unique<EventBridge>(*this)) {
  window_->setObjectName(Q(form.Name()));
  UpdateTitle();
  window_->installEventFilter(bridge_.get());
  rootGrid_ = new QGridLayout(window_.get());
  Build();
  // The status bar spans the bottom of the form, under everything placed on it.
  statusBar_ = new QStatusBar;
  statusBar_->setSizeGripEnabled(false);
  statusText_ = new QLabel;
  statusBar_->addWidget(statusText_, 1);
  rootGrid_->addWidget(statusBar_, rootGrid_->rowCount(), 0, 1, std::max(1, rootGrid_->columnCount()));
  form_.SetHost(this);
}

FormView::~FormView() {
  tearingDown_ = true;
  if (form_.Host() == this) form_.SetHost(nullptr);
  QuitModal();
  // Nothing a widget says while it is torn down may reach the model.
  for (auto& [key, widget] : widgets_) widget->blockSignals(true);
  // Widgets go before the bridge that filters their events.
  window_.reset();
}

QWidget* FormView::Widget(std::string_view key) const {
  const auto found = widgets_.find(key);
  return found == widgets_.end() ? nullptr : found->second;
}

QWidget* FormView::PageContent(std::string_view tabKey, int page) const {
  const auto found = pageContents_.find(PageKey(tabKey, page));
  return found == pageContents_.end() ? nullptr : found->second;
}

void FormView::SetDropHandler(DropHandler handler) {
  dropHandler_ = std::move(handler);
  window_->setAcceptDrops(static_cast<bool>(dropHandler_));
}

bool FormView::ClickDefaultButton() {
  for (const auto& control : form_.Controls()) {
    if (control->Kind() != ControlKind::kCommandButton || (control->Style() & kDefaultButton) == 0) continue;
    QWidget* widget = Widget(control->Key());
    if (control->Visible() && control->Enabled() && widget != nullptr && widget->isVisible()) {
      ClickControl(*control);
      return true;
    }
  }
  return false;
}

QGridLayout* FormView::ContainerOf(const Control& control) {
  const auto& where = control.Where();
  if (where.parent.empty()) return rootGrid_;
  const auto key = where.page >= 0 ? PageKey(where.parent, where.page) : where.parent;
  const auto found = grids_.find(key);
  return found == grids_.end() ? rootGrid_ : found->second;
}

void FormView::Build() {
  for (const auto& control : form_.Controls()) {
    QWidget* widget = Create(*control);
    const auto key = control->Key();
    widget->setObjectName(Q(key));
    widget->setProperty(kKeyProperty, Q(key));
    widgets_[key] = widget;
    // Every control's focus changes reach the model.
    widget->installEventFilter(bridge_.get());
    const auto& where = control->Where();
    // Centred buttons keep their own width instead of filling the cell.
    const bool centredButton = control->Kind() == ControlKind::kCommandButton && (control->Style() & kCentred);
    if (centredButton) widget->setMinimumWidth(160);
    ContainerOf(*control)->addWidget(widget, where.row, where.col, where.rowSpan, where.colSpan,
                                     centredButton ? Qt::AlignHCenter : Qt::Alignment());
    ApplyAll(*control);
  }
  FinishGrids();
  OrderFocus();
  // A tab control covers whatever shares its place on the form (the start screen).
  for (const auto& control : form_.Controls()) {
    if (control->Kind() == ControlKind::kTabControl) Widget(control->Key())->raise();
  }
}

QWidget* FormView::Create(Control& control) {
  Control* c = &control;
  const unsigned style = control.Style();
  switch (control.Kind()) {
    case ControlKind::kTabControl: {
      auto* tabs = new QTabWidget;
      tabs->setAutoFillBackground(true);
      for (std::size_t page = 0; page < control.List().size(); ++page) {
        // A page scrolls when the window is smaller than its layout; on a larger window the
        // controls keep their natural size and the spare room goes to the margins.
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* pageWidget = new QWidget;
        auto* centring = new QHBoxLayout(pageWidget);
        auto* content = new QWidget;
        centring->addStretch(1);
        centring->addWidget(content, 0, Qt::AlignTop);
        centring->addStretch(1);
        const auto key = PageKey(control.Key(), static_cast<int>(page));
        grids_[key] = new QGridLayout(content);
        pageContents_[key] = content;
        scroll->setWidget(pageWidget);
        tabs->addTab(scroll, Q(control.List()[page]));
      }
      QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [c](int page) { c->SetTab(page); });
      return tabs;
    }
    case ControlKind::kFrame: {
      auto* frame = new QGroupBox(Q(control.Caption()));
      grids_[control.Key()] = new QGridLayout(frame);
      frame->installEventFilter(bridge_.get());
      return frame;
    }
    case ControlKind::kLabel: {
      auto* label = new QLabel;
      label->setWordWrap((style & kWordWrap) != 0);
      label->setTextFormat(Qt::PlainText);
      Qt::Alignment align = Qt::AlignVCenter;
      align |= (style & kCentred) ? Qt::AlignHCenter : (style & kAlignRight) ? Qt::AlignRight : Qt::AlignLeft;
      label->setAlignment(align);
      QFont font = label->font();
      if (style & kHeading) {
        font.setPointSizeF(font.pointSizeF() * 3.0);
        font.setBold(true);
        font.setItalic(true);
      }
      if (style & kEmphasis) font.setBold(true);
      label->setFont(font);
      if (style & kShadow) {
        label->setStyleSheet("color: #808080;");
        label->setContentsMargins(4, 4, 0, 0);
      } else if (style & kHeading) {
        label->setStyleSheet("color: #000080;");
        label->setContentsMargins(0, 0, 4, 4);
      } else if (style & kLink) {
        label->setStyleSheet("color: #0000c0;");
        label->setCursor(Qt::PointingHandCursor);
      } else if (style & kAlert) {
        label->setStyleSheet("color: #c00000;");
      }
      label->installEventFilter(bridge_.get());
      return label;
    }
    case ControlKind::kTextBox: {
      if (style & kMultiLine) {
        auto* edit = new QPlainTextEdit;
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control, as in every other box; it is never typed.
        edit->setTabChangesFocus(true);
        edit->setMinimumHeight(60);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         [c, edit] { PasteText(*c, ToModelLines(edit->toPlainText())); });
        edit->viewport()->installEventFilter(bridge_.get());
        edit->viewport()->setProperty(kKeyProperty, Q(control.Key()));
        return edit;
      }
      auto* edit = new QLineEdit;
      edit->setMinimumWidth(kMinimumBoxWidth);
      if (style & kCentred) edit->setAlignment(Qt::AlignCenter);
      edit->setStyleSheet(QString(style & kGreyBack ? kGreyBoxStyle : "") + kEntryBoxStyle);
      // textEdited is the user's typing and pasting only: one Change per edit, also for a key
      // typed over the same selected character.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [c](const QString& text) { PasteText(*c, text.toStdString()); });
      return edit;
    }
    case ControlKind::kCheckBox: {
      auto* box = new QCheckBox(Q(control.Caption()));
      box->setTristate(true);
      QObject::connect(box, &QCheckBox::clicked, box, [this, c] {
        ClickControl(*c);
        Apply(*c, Property::kValue);  // the model decides the state, not Qt's cycle
      });
      return box;
    }
    case ControlKind::kOptionButton: {
      auto* option = new QRadioButton(Q(control.Caption()));
      option->setAutoExclusive(false);  // groups are the model's business
      QObject::connect(option, &QRadioButton::clicked, option, [this, c] {
        ClickControl(*c);
        Apply(*c, Property::kValue);
      });
      return option;
    }
    case ControlKind::kComboBox: {
      auto* combo = new QComboBox;
      combo->setMinimumContentsLength(12);
      QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [c](int index) {
        // activated is the user's pick, also of the entry already shown.
        PickListEntry(*c, index);
      });
      return combo;
    }
    case ControlKind::kCommandButton: {
      auto* button = new QPushButton(Q(control.Caption()));
      if (style & kDefaultButton) button->setDefault(true);  // drawn as the default
      if (style & kEmphasis) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
      }
      QObject::connect(button, &QPushButton::clicked, button, [c] { ClickControl(*c); });
      return button;
    }
  }
  return new QWidget;
}

void FormView::FinishGrids() {
  // Inside frames, columns holding entry controls share the frame's spare width; pages and the
  // form keep their natural widths. Rows stay at the top.
  std::map<QGridLayout*, std::set<int>> entryColumns;
  std::map<QGridLayout*, bool> isPage;
  std::map<QGridLayout*, std::set<int>> tabRows;    // rows a tab control spans
  std::map<QGridLayout*, std::set<int>> otherRows;  // rows anything else occupies
  for (const auto& control : form_.Controls()) {
    auto* grid = ContainerOf(*control);
    const auto kind = control->Kind();
    for (int row = control->Where().row; row < control->Where().row + control->Where().rowSpan; ++row) {
      (kind == ControlKind::kTabControl ? tabRows : otherRows)[grid].insert(row);
    }
    isPage[grid] = isPage[grid] || control->Where().page >= 0 || control->Where().parent.empty();
    if (kind == ControlKind::kTextBox || kind == ControlKind::kComboBox || kind == ControlKind::kFrame) {
      const auto& where = control->Where();
      for (int col = where.col; col < where.col + where.colSpan; ++col) entryColumns[grid].insert(col);
    }
  }
  std::set<QGridLayout*> all, pageGrids;
  for (auto& [key, grid] : grids_) all.insert(grid);
  for (auto& [key, content] : pageContents_) pageGrids.insert(grids_.find(key)->second);
  all.insert(rootGrid_);
  for (auto* grid : all) {
    const bool page = pageGrids.count(grid) != 0;
    if (!page) {
      for (int col : entryColumns[grid]) grid->setColumnStretch(col, 1);
    }
    // Rows that only a tab control covers take the spare height (so what shares
    // its place is centred); elsewhere the rows stay at the top.
    bool stretched = false;
    for (int row : tabRows[grid]) {
      if (otherRows[grid].count(row) != 0) continue;
      grid->setRowStretch(row, 1);
      stretched = true;
    }
    if (!stretched) grid->setRowStretch(grid->rowCount(), 1);
    grid->setVerticalSpacing(isPage[grid] ? 6 : 3);
  }
}

void FormView::OrderFocus() {
  // The Tab key follows the reading order: container by container, each row by
  // row and left to right, instead of the order the controls were added in.
  std::vector<std::pair<std::vector<int>, QWidget*>> chain;
  for (const auto& control : form_.Controls()) {
    QWidget* widget = Widget(control->Key());
    if (!widget || (widget->focusPolicy() & Qt::TabFocus) == 0) continue;
    std::vector<int> path;
    const Control* at = control.get();
    for (int depth = 0; at != nullptr && depth < 16; ++depth) {
      const auto& where = at->Where();
      path.insert(path.begin(), {where.page, where.row, where.col});
      at = where.parent.empty() ? nullptr : form_.FindKey(where.parent);
    }
    chain.emplace_back(std::move(path), widget);
  }
  std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
}

void FormView::ApplyAll(Control& control) {
  for (auto property : {Property::kList, Property::kText, Property::kValue, Property::kListIndex, Property::kTab,
                        Property::kLocked, Property::kMaxLength, Property::kEnabled, Property::kVisible,
                        Property::kInvalidNote}) {
    Apply(control, property);
  }
}

void FormView::ApplyEditable(Control& control, QWidget* widget) {
  const bool readOnly = form_.ReadOnly();
  switch (control.Kind()) {
    case ControlKind::kTextBox:
      widget->setEnabled(control.Enabled());
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setReadOnly(control.Locked() || readOnly);
        SetStyleProperty(edit, kEditsOffProperty, readOnly && !control.Locked());
      }
      if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) multi->setReadOnly(control.Locked() || readOnly);
      return;
    case ControlKind::kCheckBox:
    case ControlKind::kOptionButton:
    case ControlKind::kComboBox:
      widget->setEnabled(control.Enabled() && !readOnly);
      return;
    default:
      widget->setEnabled(control.Enabled());
      return;
  }
}

void FormView::ApplyInvalidNote(Control& control, QWidget* widget) {
  const std::string& note = control.InvalidNote();
  const bool invalid = !note.empty();
  SetStyleProperty(widget, kInvalidProperty, invalid);
  widget->setToolTip(Q(note));
  if (invalid) {
    statusBar_->showMessage(Q(note));
    noteShown_ = control.Key();
  } else if (noteShown_ == control.Key()) {
    statusBar_->clearMessage();
    noteShown_.clear();
  }
}

void FormView::StatusChanged(Form&) {
  // A new status outranks the note of the box edited last (focusing that box shows it again).
  statusBar_->clearMessage();
  noteShown_.clear();
  statusText_->setText(Q(form_.StatusText()));
}

void FormView::ReadOnlyChanged(Form&) {
  for (const auto& control : form_.Controls()) {
    if (QWidget* widget = Widget(control->Key())) ApplyEditable(*control, widget);
  }
}

void FormView::Apply(Control& control, Property property) {
  QWidget* widget = Widget(control.Key());
  if (!widget) return;
  switch (property) {
    case Property::kVisible:
      widget->setVisible(control.Visible());
      return;
    case Property::kEnabled:
    case Property::kLocked:
      ApplyEditable(control, widget);
      if (property == Property::kEnabled) return;
      break;
    case Property::kInvalidNote:
      ApplyInvalidNote(control, widget);
      return;
    default:
      break;
  }
  const QSignalBlocker block(widget);
  switch (control.Kind()) {
    case ControlKind::kTextBox:
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString text = Q(control.Text());
        // Code may put a longer text than the user may type.
        const int limit = control.MaxLength() > 0 ? control.MaxLength() : 32767;
        edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
        if (edit->text() != text) {
          edit->setText(text);
          // A box narrower than its text shows the text's start, not its end.
          if (!edit->hasFocus()) edit->setCursorPosition(0);
        }
        // The user cannot scroll a read-only box by typing: it is never narrower than its text.
        if (control.Locked()) edit->setMinimumWidth(std::max(kMinimumBoxWidth, TextBoxWidthFor(*edit, text)));
      } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString text = Q(CrToLineBreaks(control.Text()));
        if (multi->toPlainText() != text) multi->setPlainText(text);
      }
      return;
    case ControlKind::kLabel:
      static_cast<QLabel*>(widget)->setText(Q(WithoutAccessKeys(control.Caption())));
      return;
    case ControlKind::kFrame:
      static_cast<QGroupBox*>(widget)->setTitle(Q(control.Caption()));
      return;
    case ControlKind::kCommandButton:
      static_cast<QPushButton*>(widget)->setText(Q(control.Caption()));
      return;
    case ControlKind::kCheckBox: {
      auto* box = static_cast<QCheckBox*>(widget);
      box->setText(Q(control.Caption()));
      box->setCheckState(control.Value() == 1   ? Qt::Checked
                         : control.Value() == 2 ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
      return;
    }
    case ControlKind::kOptionButton: {
      auto* option = static_cast<QRadioButton*>(widget);
      option->setText(Q(control.Caption()));
      option->setChecked(control.Value() != 0);
      return;
    }
    case ControlKind::kComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      if (property == Property::kList) {
        combo->clear();
        for (const auto& item : control.List()) combo->addItem(Q(item));
      }
      combo->setCurrentIndex(control.ListIndex());
      return;
    }
    case ControlKind::kTabControl: {
      auto* tabs = static_cast<QTabWidget*>(widget);
      if (tabs->currentIndex() != control.Tab()) tabs->setCurrentIndex(control.Tab());
      // A page's scroll area sizes its content on a posted layout request; settle it now, so
      // the page is laid out as soon as the model shows it.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      return;
    }
  }
}

void FormView::PropertyChanged(Control& control, Property property) { Apply(control, property); }

void FormView::CaptionChanged(Form&) { UpdateTitle(); }

void FormView::ModifiedChanged(Form&) { UpdateTitle(); }

void FormView::UpdateTitle() {
  // Qt draws its modified mark where "[*]" stands; without changes the title is the caption.
  const bool modified = form_.Modified();
  window_->setWindowTitle(Q(form_.Caption() + (modified ? " [*]" : "")));
  window_->setWindowModified(modified);
}

void FormView::Shown(Form&) {
  PlaceOver(window_.get(), owner_);
  window_->show();
}

void FormView::ShowModal(Form&) {
  window_->setWindowModality(Qt::ApplicationModal);
  // Tall enough for its wrapped labels at the width it opens with.
  window_->adjustSize();
  if (window_->layout() != nullptr && window_->layout()->hasHeightForWidth()) {
    const int width = window_->width();
    window_->resize(width, std::max(window_->height(), window_->layout()->totalHeightForWidth(width)));
  }
  PlaceOver(window_.get(), owner_);
  window_->show();
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
  window_->setWindowModality(Qt::NonModal);
}

void FormView::QuitModal() {
  if (modalLoop_) modalLoop_->quit();
}

void FormView::Hidden(Form&) {
  window_->hide();
  QuitModal();
}

void FormView::Unloaded(Form&) {
  window_->hide();
  QuitModal();
  if (quitOnUnload_) QApplication::quit();
}

}  // namespace tavo32::toolkit::qt
