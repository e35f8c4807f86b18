/*
 * Turns aircraft tables into line charts and heat maps and shows them in a window that can lay a
 * second aircraft on top. BuildTableChart and BuildHeatMap need only a table and a model, so they
 * also serve callers without a window. TablesWindow keeps copies of the models it is given;
 * SetAircraft, SetOverlay and a change of the selected row all end in ShowSelected, which builds
 * the picture anew. The list rows and held_ share one index and are refilled together.
 * InstallTablesWindow ties the window to the editor session, handing it the open aircraft on
 * request and, while it is visible, after an Open.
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
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "aircraft/open_save.h"
#include "toolkit/qt/window_placement.h"

namespace tavo32::gui {
namespace {

// Nine colours that stay apart on a white plot, one per row of a 9 x 9 grid; an overlay's
// rows use the same colours, dashed.
const QColor kRowColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
                              QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                              QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f), QColor(0xbc, 0xbd, 0x22)};

// The colours repeat after nine rows: row index 9 gets the colour of row 0 again.
QColor RowColour(int row) { return kRowColours[row % std::size(kRowColours)]; }

// A grid's rows are series "row 1" to "row 9"; an overlay's carry its name after that.
void AddSeries(QChart* chart, const tables::AircraftTable& table, const AircraftModel& model, const QString& name,
               bool dashed, double& lo, double& hi) {
  const auto values = table.values(model);
  const int rows = table.Rows(model);
  for (int r = 0; r < rows; ++r) {
    auto* series = new QLineSeries;
    series->setName(rows == 1 ? name : dashed ? QString("row %1 (%2)").arg(r + 1).arg(name) : QString("row %1").arg(r + 1));
    for (int c = 0; c < table.columns; ++c) {
      // Entries lie row after row: with 9 columns, r = 2 and c = 3 read index 21. The model must
      // hold the table, since the index is not checked here; BuildTableChart looks an overlay up
      // in TablesHeld before it calls this.
      const double v = values[static_cast<std::size_t>(r * table.columns + c)];
      series->append(c, v);
      // lo and hi are carried from call to call, so the value axis ends up covering both aircraft.
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    series->setPointsVisible(table.columns <= 33);
    // The chart takes ownership and its theme gives the series a colour on adding. The pen is
    // therefore read only afterwards, as a single-row table keeps that theme colour.
    chart->addSeries(series);
    QPen pen = series->pen();
    // A single-row overlay takes the second colour of the list to stand apart from the theme's;
    // grid rows use their own index, so a row and its overlay match.
    pen.setColor(rows == 1 && !dashed ? pen.color() : RowColour(rows == 1 ? 1 : r));
    pen.setWidth(2);
    if (dashed) pen.setStyle(Qt::DashLine);
    series->setPen(pen);
  }
}

// Viridis-like ramp from dark blue (lowest) to yellow (highest).
QColor HeatColour(double t) {
  static const QColor stops[] = {QColor(68, 1, 84), QColor(59, 82, 139), QColor(33, 145, 140), QColor(94, 201, 98),
                                 QColor(253, 231, 37)};
  // Scales t to 0..4 across the five stops. The cap on i keeps stops[i + 1] in range: t = 1 gives
  // i = 3 and f = 1, the last stop exactly. For t = 0.6 the scaled value is 2.4, so i = 2, f = 0.4
  // and red is 33 + 61 * 0.4, rounded to 57.
  t = std::clamp(t, 0.0, 1.0) * (std::size(stops) - 1);
  const int i = std::min(static_cast<int>(t), static_cast<int>(std::size(stops)) - 2);
  const double f = t - i;
  const auto mix = [f](int a, int b) { return static_cast<int>(a + (b - a) * f + 0.5); };
  return QColor(mix(stops[i].red(), stops[i + 1].red()), mix(stops[i].green(), stops[i + 1].green()),
                mix(stops[i].blue(), stops[i + 1].blue()));
}

}  // namespace

QString PlotTitle(const tables::AircraftTable& table, const AircraftModel& model, const QString& name) {
  const QString title = QString::fromStdString(tables::TableTitle(table, model));
  return name.isEmpty() ? title : name + " \u2013 " + title;
}

QImage BuildHeatMap(const tables::AircraftTable& table, const AircraftModel& model, const QString& name) {
  const auto values = table.values(model);
  const int rows = table.Rows(model), columns = table.columns;
  constexpr int kCell = 44, kMargin = 36, kTitle = 28;
  // Row labels take the left margin, the title and column numbers the top, and 8 pixels stay free
  // at the right and bottom. A 9 x 9 table gives 36 + 396 + 8 = 440 by 28 + 36 + 396 + 8 = 468
  // pixels.
  QImage image(kMargin + columns * kCell + 8, kTitle + kMargin + rows * kCell + 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Without entries minmax_element would return the end iterator, which must not be read, so the
  // image stays white.
  if (values.empty()) return image;
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  // A span of at least 1 avoids dividing by zero: when all entries are equal, each gets t = 0 and
  // the darkest colour.
  const double lo = *lowest, span = std::max(1.0, static_cast<double>(*highest) - lo);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, image.width(), kTitle), Qt::AlignCenter, PlotTitle(table, model, name));
  for (int c = 0; c < columns; ++c) {
    painter.drawText(QRect(kMargin + c * kCell, kTitle, kCell, kMargin), Qt::AlignCenter, QString::number(c));
  }
  for (int r = 0; r < rows; ++r) {
    const int y = kTitle + kMargin + r * kCell;
    // Set anew for each row, because the cell labels below leave the pen black or white.
    painter.setPen(RowColour(r));
    painter.drawText(QRect(0, y, kMargin - 4, kCell), Qt::AlignRight | Qt::AlignVCenter, QString("row %1").arg(r + 1));
    for (int c = 0; c < columns; ++c) {
      const double v = values[static_cast<std::size_t>(r * columns + c)];
      const QColor fill = HeatColour((v - lo) / span);
      // One pixel less than the cell pitch leaves a white line between neighbours.
      const QRect cell(kMargin + c * kCell, y, kCell - 1, kCell - 1);
      painter.fillRect(cell, fill);
      // Keeps the label readable on its fill: the stop (33, 145, 140) has lightness 89 and gets
      // white text, the yellow (253, 231, 37) has 145 and gets black.
      painter.setPen(fill.lightness() > 140 ? Qt::black : Qt::white);
      painter.drawText(cell, Qt::AlignCenter, QString::number(static_cast<int>(v)));
    }
  }
  return image;
}

// The caller owns the chart returned, usually by handing it to a QChartView. The series go in
// before the axes are made, since the value range is known only then.
QChart* BuildTableChart(const tables::AircraftTable& table, const AircraftModel& model, const QString& name,
                        const AircraftModel* overlay, const QString& overlayName) {
  auto* chart = new QChart;
  chart->setTitle(PlotTitle(table, model, name));
  // Starting both at 0 keeps zero in the plot: values from 5000 to 6000 give lo = 0 and hi = 6000,
  // so the range is -300 to 6300 before rounding.
  double lo = 0, hi = 0;
  AddSeries(chart, table, model, name, false, lo, hi);
  if (overlay != nullptr) {
    const auto held = tables::TablesHeld(*overlay);
    // Compares addresses, not identifiers, so this relies on TablesHeld giving the same table
    // objects for both models.
    if (std::find(held.begin(), held.end(), &table) != held.end()) {
      AddSeries(chart, table, *overlay, overlayName, true, lo, hi);
    } else {
      // An empty series: the legend says why the overlay shows nothing.
      auto* missing = new QLineSeries;
      missing->setName(QString("%1 (no table %2)").arg(overlayName, QString::fromUtf8(table.id.data(),
                                                                                          static_cast<int>(table.id.size()))));
      chart->addSeries(missing);
    }
  }
  auto* x = new QValueAxis;
  x->setTitleText("index");
  x->setLabelFormat("%d");
  // A table of one column would otherwise have an axis of zero length.
  x->setRange(0, std::max(1, table.columns - 1));
  // Up to 17 columns each index gets its own tick; with 33 columns the 17 ticks fall on every
  // second index.
  x->setTickCount(std::min(table.columns, 17));
  auto* y = new QValueAxis;
  y->setTitleText("value (file units)");
  y->setLabelFormat("%d");
  // The minimum of 1 gives a plot of zeros some height, from -1 to 1.
  const double margin = std::max(1.0, (hi - lo) * 0.05);
  y->setRange(lo - margin, hi + margin);
  y->applyNiceNumbers();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // An axis must belong to the chart before a series can be attached to it. Attaching all series
  // to the same pair puts the overlay on the same scale as the first aircraft.
  for (auto* series : chart->series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignBottom);
  return chart;
}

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
  heatMap_ = new QLabel;
  heatMap_->setObjectName("imgHeatMap");
  heatMap_->setAlignment(Qt::AlignCenter);
  heatMap_->hide();
  layout->addWidget(heatMap_);

  // Connected only after the chart view and heat map exist, since ShowSelected uses both.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int) { ShowSelected(); });
  connect(overlay, &QPushButton::clicked, this, [this] { ChooseOverlay(); });
  connect(clearOverlay_, &QPushButton::clicked, this, [this] { SetOverlay(nullptr, {}); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  resize(900, 560);
  UpdateTitle();
}

TablesWindow::~TablesWindow() = default;

void TablesWindow::SetAircraft(const AircraftModel& model, const QString& name) {
  // A new aircraft keeps the table chosen, where it holds it.
  const int chosen = list_->currentRow();
  // The identifier is copied out before held_ is replaced, because the same table may sit at
  // another row in the new aircraft.
  const std::string keep =
      chosen >= 0 && chosen < static_cast<int>(held_.size()) ? std::string(held_[static_cast<std::size_t>(chosen)]->id) : "";
  // A copy: later edits to the caller's aircraft do not show until SetAircraft is called again.
  model_ = model;
  name_ = name;
  held_ = tables::TablesHeld(*model_);
  // Clearing and refilling the list would otherwise fire currentRowChanged and run ShowSelected on
  // a half-filled list. Signals stay blocked to the end of the method, hence the direct call
  // below.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const auto* table : held_) list_->addItem(QString::fromStdString(tables::TableTitle(*table, *model_)));
  note_->setText(held_.empty() ? "This aircraft holds no template or engine tables (Flight Shop aircraft keep "
                                 "their template words instead)."
                               : QString("%1 tables, in file units.").arg(held_.size()));
  // The first table is the fallback when the earlier choice is gone; -1 selects nothing and leads
  // to an empty chart.
  int row = held_.empty() ? -1 : 0;
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]->id == keep) row = static_cast<int>(i);
  }
  list_->setCurrentRow(row);
  ShowSelected();
  UpdateTitle();
}

// The model is copied, so ChooseOverlay can pass a local one. A null model also turns the Remove
// button off.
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
  if (!opened.ok()) {
    // The note shows the reason until SetAircraft next rewrites it; an overlay already in place
    // stays.
    note_->setText(QString::fromStdString(opened.message));
    return;
  }
  SetOverlay(&other, QFileInfo(path).fileName());
}

bool TablesWindow::SelectTable(const std::string& id) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]->id == id) {
      list_->setCurrentRow(static_cast<int>(i));
      // setCurrentRow sends no signal when the row is already current, so the redraw is asked for
      // directly.
      ShowSelected();
      return true;
    }
  }
  return false;
}

int TablesWindow::TableCount() const { return static_cast<int>(held_.size()); }

void TablesWindow::ShowSelected() {
  const int row = list_->currentRow();
  // setChart releases the old chart to its caller instead of deleting it, so it is remembered here
  // and deleted once the new one is in place.
  QChart* previous = chartView_->chart();
  heatMap_->hide();
  if (!model_ || row < 0 || row >= static_cast<int>(held_.size())) {
    chartView_->setChart(new QChart);
  } else {
    const tables::AircraftTable& table = *held_[static_cast<std::size_t>(row)];
    chartView_->setChart(BuildTableChart(table, *model_, name_, overlay_ ? &*overlay_ : nullptr, overlayName_));
    if (table.Rows(*model_) > 1) {
      heatMap_->setPixmap(QPixmap::fromImage(BuildHeatMap(table, *model_, name_)));
      heatMap_->show();
    }
  }
  delete previous;
}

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
  // Captures by reference, so the session, the window pointer and the view must outlive the main
  // window's connections.
  const auto show = [&session, &window, &view] {
    // Closing the window only hides it, so its overlay and chosen table are still there the next
    // time.
    if (!window) window = std::make_unique<TablesWindow>();
    // Placed only when hidden, so that pressing Ctrl+T again does not move a window the user has
    // put elsewhere.
    if (!window->isVisible()) toolkit::qt::PlaceOver(window.get(), view.Window());
    if (const AircraftModel* model = session.openAircraft()) {
      window->SetAircraft(*model, QString::fromStdString(session.openFileTitle()));
    }
    window->show();
    window->raise();
    window->activateWindow();
  };
  // An open window follows every Open.
  session.fileOpened = [&session, &window, previous = session.fileOpened] {
    previous();
    if (!window || !window->isVisible()) return;
    if (const AircraftModel* model = session.openAircraft()) {
      window->SetAircraft(*model, QString::fromStdString(session.openFileTitle()));
    }
  };
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), view.Window());
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, view.Window(), show);
  // If the control is no QTabWidget the button is left out, and Ctrl+T still works.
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
