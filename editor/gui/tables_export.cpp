// `tavo32 tables FILE.air --png DIR`: each table's plot as a PNG file, drawn on Qt's offscreen
// platform so it runs without a display.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "aircraft/open_save.h"
#include "editor/gui/gui_entry.h"
#include "editor/gui/png_file.h"
#include "editor/gui/tables_window.h"

namespace tavo32 {
namespace {

// The line plot, with the heat map beside it for a table of several rows.
QImage PlotImage(QChartView& view, const tables::AircraftTable& table, const AircraftModel& model,
                 const QString& name) {
  // grab() renders the view into a pixmap although the view was never shown.
  const QImage plot = view.grab().toImage();
  if (table.Rows(model) <= 1) return plot;
  const QImage heat = gui::BuildHeatMap(table, model, name);
  QImage both(plot.width() + heat.width(), std::max(plot.height(), heat.height()), QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawImage(0, 0, plot);
  // The shorter picture is centred in height: a 440 x 468 heat map beside an 800 x 500 plot gives
  // a 1240 x 500 image with the heat map at y = (500 - 468) / 2 = 16.
  painter.drawImage(plot.width(), (both.height() - heat.height()) / 2, heat);
  return both;
}

}  // namespace

// The file is read and its tables looked up before Qt starts, so a bad file or one without tables
// ends here without a QApplication. Having no tables counts as success (0).
int RunTablesPng(const std::string& file, const std::string& dir, char** argv) {
  AircraftModel model;
  const OpenResult opened = OpenAircraftFile(file, model);
  if (!opened.ok()) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), OpenFailureText(opened).c_str());
    return 1;
  }
  if (tables::TablesHeld(model).empty()) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), tables::NoTablesText(model).c_str());
    return 0;
  }
  const QString folder = QString::fromLocal8Bit(dir.c_str());
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "tavo32 tables: cannot create %s\n", dir.c_str());
    return 1;
  }
  // Qt picks its platform while QApplication is constructed, so this must come first; the 1
  // replaces a value already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // QApplication keeps a reference to this count, so it must outlive app. With 1, Qt sees only the
  // program name and none of the command's own arguments.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  const QString name = QFileInfo(QString::fromLocal8Bit(file.c_str())).fileName();
  int status = 0;
  for (const tables::AircraftTable* table : tables::TablesHeld(model)) {
    // The view takes ownership of the chart, so both are freed at the end of each pass.
    QChartView view(gui::BuildTableChart(*table, model, name));
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(800, 500);
    const std::string path = dir + "/table" + std::string(table->id) + ".png";
    if (const WriteOutcome written = gui::WritePngFile(PlotImage(view, *table, model, name), path); written.ok) {
      std::printf("%s\n", path.c_str());
    } else {
      // Flushing first keeps the paths already printed ahead of this message when both streams go
      // to one place. The loop then goes on with the next table, and the status stays 1.
      std::fflush(stdout);
      std::fprintf(stderr, "tavo32 tables: cannot write %s\n", written.Message().c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace tavo32
