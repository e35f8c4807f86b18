#pragma once
// The Tables window: every template and engine table the aircraft holds, listed by record
// identifier and plotted (index against value, file units) with Qt Charts; a second aircraft
// can be laid over the first for comparison. Read-only.
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "aircraft/model.h"
#include "editor/tables/aircraft_tables.h"
#include "toolkit/qt/form_view.h"
#include "editor/window/session.h"

class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavo32::gui {

// The plot of one table of `model`, and of the same table of `overlay` when it holds it.
// Each row of a table of several rows (the 9 x 9 grids) is a series of its own.
QChart* BuildTableChart(const tables::AircraftTable& table, const AircraftModel& model, const QString& name,
                        const AircraftModel* overlay = nullptr, const QString& overlayName = {});

// "sparrow-fs6.air – Table 0503 (9 x 9)": the title of a plot and of its PNG.
QString PlotTitle(const tables::AircraftTable& table, const AircraftModel& model, const QString& name);
// A table of several rows as a heat map: one cell per entry, coloured by value and labelled with it.
QImage BuildHeatMap(const tables::AircraftTable& table, const AircraftModel& model, const QString& name);

class TablesWindow : public QWidget {
 public:
  explicit TablesWindow(QWidget* parent = nullptr);
  ~TablesWindow() override;

  // The aircraft whose tables are listed; `name` is shown in the title and the legend.
  void SetAircraft(const AircraftModel& model, const QString& name);
  // Lays a second aircraft over the plots; nullptr removes it.
  void SetOverlay(const AircraftModel* model, const QString& name);
  // Asks for a second aircraft file and lays it over (the Overlay button).
  void ChooseOverlay();
  // Shows the table with this record identifier; false when the aircraft does not hold it.
  bool SelectTable(const std::string& id);

  QListWidget* List() const { return list_; }
  QChartView* ChartView() const { return chartView_; }
  QLabel* HeatMap() const { return heatMap_; }
  int TableCount() const;

 private:
  void ShowSelected();
  void UpdateTitle();

  std::optional<AircraftModel> model_;
  QString name_;
  std::optional<AircraftModel> overlay_;
  QString overlayName_;
  std::vector<const tables::AircraftTable*> held_;
  QListWidget* list_ = nullptr;
  QChartView* chartView_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* heatMap_ = nullptr;
  QPushButton* clearOverlay_ = nullptr;
};

// Ctrl+T on the main window and a small "Tables" button in the tab bar's free corner open the
// Tables window (made in `window` on first use) on the aircraft being edited.
void InstallTablesWindow(toolkit::qt::FormView& view, EditorSession& session, std::unique_ptr<TablesWindow>& window);

}  // namespace tavo32::gui
