/*
 * Turns an aircraft's tables into Qt line charts and shows them in a window with a list beside the
 * plot. BuildTableChart works on its own, without the window, and hands the finished chart to its
 * caller. The window keeps its own copies of the aircraft and of an optional overlay, and held_
 * runs parallel to the list rows, so a row number picks the table. Changes of aircraft, overlay or
 * row all end in ShowSelected, which builds a new chart and deletes the old one.
 * InstallTablesWindow ties the window to the main form and makes it on first use.
 */
#include "editor/gui/tables_window.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPen>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "aircraft/open_save.h"

namespace tavo32::gui {
namespace {

// A grid's rows are series "row 1" to "row 9"; an overlay's carry its name after that.
void AddSeries(QChart* chart, const tables::AircraftTable& table, const AircraftModel& model, const QString& name,
               bool dashed, double& lo, double& hi) {
  // Values lie row after row: with 9 columns, row index 2, column 0 is element 18.
  const auto values = table.values(model);
  const int rows = table.Rows(model);
  for (int r = 0; r < rows; ++r) {
    auto* series = new QLineSeries;
    // A table of one row is named after its aircraft. Otherwise the second row reads "row 2", or
    // "row 2 (b.air)" for an overlay called b.air.
    series->setName(rows == 1 ? name : dashed ? QString("row %1 (%2)").arg(r + 1).arg(name) : QString("row %1").arg(r + 1));
    for (int c = 0; c < table.columns; ++c) {
      const double v = values[static_cast<std::size_t>(r * table.columns + c)];
      series->append(c, v);
      // `lo` and `hi` carry over from one call to the next, so the value axis ends up covering the
      // aircraft and its overlay together.
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    series->setPointsVisible(table.columns <= 33);
    chart->addSeries(series);
    if (dashed) {
      // The chart's theme colours a series as it is added, so the pen is read after addSeries and
      // only its style and width change.
      QPen pen = series->pen();
      pen.setStyle(Qt::DashLine);
      pen.setWidth(2);
      series->setPen(pen);
    }
  }
}

}  // namespace

// Returns a chart without a parent: the caller owns it until it gives it to a view.
QChart* BuildTableChart(const tables::AircraftTable& table, const AircraftModel& model, const QString& name,
                        const AircraftModel* overlay, const QString& overlayName) {
  auto* chart = new QChart;
  chart->setTitle(QString::fromStdString(tables::TableTitle(table, model)));
  // Starting from 0 keeps the zero line inside the plot even when all values lie well above or
  // below it.
  double lo = 0, hi = 0;
  AddSeries(chart, table, model, name, false, lo, hi);
  if (overlay != nullptr) {
    const auto held = tables::TablesHeld(*overlay);
    // The table is matched by address, not by id, so `table` must be the very object TablesHeld
    // points to; a copy would get no overlay.
    if (std::find(held.begin(), held.end(), &table) != held.end()) {
      AddSeries(chart, table, *overlay, overlayName, true, lo, hi);
    }
  }
  auto* x = new QValueAxis;
  x->setTitleText("index");
  x->setLabelFormat("%d");
  // The last index is one less than the column count; the lower bound of 1 keeps the range from
  // being empty for a single column.
  x->setRange(0, std::max(1, table.columns - 1));
  // Nine columns give 9 ticks, one per index; 33 columns give 17 ticks over 0 to 32, one at each
  // second index.
  x->setTickCount(std::min(table.columns, 17));
  auto* y = new QValueAxis;
  y->setTitleText("value (file units)");
  y->setLabelFormat("%d");
  // Five percent of the span on both sides, but at least 1 so that a flat table still gets an axis
  // with height. For values from 0 to 200 the margin is 10 and the range -10 to 210, before it is
  // rounded to nice numbers.
  const double margin = std::max(1.0, (hi - lo) * 0.05);
  y->setRange(lo - margin, hi + margin);
  y->applyNiceNumbers();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // A series can only be attached to an axis the chart already has, hence after addAxis. Sharing
  // one pair of axes puts the overlay on the same scale.
  for (auto* series : chart->series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignBottom);
  return chart;
}

// Qt::Window makes this a window of its own even when it has a parent. The signals are connected
// last, once the widgets that ShowSelected uses exist.
TablesWindow::TablesWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmTables");
  auto* layout = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  list_ = new QListWidget;
  list_->setObjectName("lstTables");
  list_->setMinimumWidth(200);
  side->addWidget(new QLabel("Tables in this aircraft:"));
  side->addWidget(list_, 1);
  note_ = new QLabel;
  note_->setWordWrap(true);
  side->addWidget(note_);
  auto* overlay = new QPushButton("&Overlay...");
  overlay->setObjectName("cmdOverlay");
  overlay->setToolTip("Lay the tables of a second aircraft over these");
  clearOverlay_ = new QPushButton("&Remove overlay");
  clearOverlay_->setObjectName("cmdRemoveOverlay");
  clearOverlay_->setEnabled(false);
  auto* close = new QPushButton("&Close");
  close->setObjectName("cmdClose");
  side->addWidget(overlay);
  side->addWidget(clearOverlay_);
  side->addWidget(close);
  layout->addLayout(side);
  chartView_ = new QChartView;
  chartView_->setObjectName("chartTable");
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumSize(560, 400);
  layout->addWidget(chartView_, 1);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int) { ShowSelected(); });
  connect(overlay, &QPushButton::clicked, this, [this] { ChooseOverlay(); });
  connect(clearOverlay_, &QPushButton::clicked, this, [this] { SetOverlay(nullptr, {}); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  resize(900, 560);
  UpdateTitle();
}

TablesWindow::~TablesWindow() = default;

// Copies the model, so later edits in the editor do not show here until this is called again. An
// overlay stays in place.
void TablesWindow::SetAircraft(const AircraftModel& model, const QString& name) {
  model_ = model;
  name_ = name;
  held_ = tables::TablesHeld(*model_);
  // Holds back currentRowChanged while the list is refilled, so no plot is drawn halfway. It lasts
  // to the end of the method, which is why ShowSelected is called directly below.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const auto* table : held_) list_->addItem(QString::fromStdString(tables::TableTitle(*table, *model_)));
  note_->setText(held_.empty() ? "This aircraft holds no template or engine tables (Flight Shop aircraft keep "
                                 "their template words instead)."
                               : QString("%1 tables, in file units.").arg(held_.size()));
  if (!held_.empty()) list_->setCurrentRow(0);
  ShowSelected();
  UpdateTitle();
}

// Takes a copy, so the caller's model may go away afterwards, as the local one in ChooseOverlay
// does. The list stays that of the first aircraft: a table only the overlay holds is not listed.
void TablesWindow::SetOverlay(const AircraftModel* model, const QString& name) {
  if (model != nullptr) {
    overlay_ = *model;
  } else {
    overlay_.reset();
  }
  overlayName_ = name;
  clearOverlay_->setEnabled(overlay_.has_value());
  ShowSelected();
  UpdateTitle();
}

void TablesWindow::ChooseOverlay() {
  const QString path =
      QFileDialog::getOpenFileName(this, "Overlay a second aircraft", QString(), "Aircraft files (*.air);;All files (*)");
  if (path.isEmpty()) return;
  AircraftModel other;
  const OpenResult opened = OpenAircraftFile(path.toStdString(), other);
  // A file that does not open leaves the present overlay as it was, and the reason appears in the
  // note.
  if (!opened.ok()) {
    note_->setText(QString::fromStdString(opened.message));
    return;
  }
  SetOverlay(&other, QFileInfo(path).fileName());
}

bool TablesWindow::SelectTable(const std::string& id) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]->id == id) {
      list_->setCurrentRow(static_cast<int>(i));
      // Selecting the row that is already current sends no signal, so the plot is drawn from here
      // as well.
      ShowSelected();
      return true;
    }
  }
  return false;
}

int TablesWindow::TableCount() const { return static_cast<int>(held_.size()); }

void TablesWindow::ShowSelected() {
  const int row = list_->currentRow();
  // setChart gives the old chart back to the caller, so it is remembered here and deleted after
  // the swap.
  QChart* previous = chartView_->chart();
  // The current row is -1 when nothing is selected, as with an empty list; an empty chart then
  // replaces the plot.
  if (!model_ || row < 0 || row >= static_cast<int>(held_.size())) {
    chartView_->setChart(new QChart);
  } else {
    chartView_->setChart(BuildTableChart(*held_[static_cast<std::size_t>(row)], *model_, name_,
                                         overlay_ ? &*overlay_ : nullptr, overlayName_));
  }
  delete previous;
}

// With both aircraft set the title reads "Tavo - Tables: a.air (with b.air)".
void TablesWindow::UpdateTitle() {
  QString title = "Tavo - Tables";
  if (!name_.isEmpty()) title += ": " + name_;
  if (overlay_) title += " (with " + overlayName_ + ")";
  setWindowTitle(title);
}

// Ctrl+T and a small "Tables" button in the tab bar's free corner open the Tables window on
// the aircraft being edited; the layout of the tabs themselves stays as it is.
void InstallTablesWindow(toolkit::qt::FormView& view, EditorSession& session,
                         std::unique_ptr<TablesWindow>& window) {
  // Holds references to the session and the window pointer, so both must last as long as the
  // connections below. Each opening copies the aircraft afresh; with none open, the window appears
  // with what it showed before.
  const auto show = [&session, &window] {
    if (!window) window = std::make_unique<TablesWindow>();
    if (const AircraftModel* model = session.openAircraft()) {
      window->SetAircraft(*model, QString::fromStdString(session.openFileTitle()));
    }
    window->show();
    window->raise();
    window->activateWindow();
  };
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), view.Window());
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, view.Window(), show);
  // The button needs a real tab widget under this name; without one the shortcut still works.
  if (auto* tabs = qobject_cast<QTabWidget*>(view.Widget("SSTab1"))) {
    auto* button = new QToolButton;
    button->setObjectName("cmdTables");
    button->setText("Tables");
    button->setToolTip("Plot the template and engine tables (Ctrl+T)");
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, view.Window(), show);
    tabs->setCornerWidget(button, Qt::TopRightCorner);
  }
}

}  // namespace tavo32::gui
