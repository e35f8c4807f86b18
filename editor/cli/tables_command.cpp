// `tavo32 tables FILE.air --csv DIR`: one CSV file per table the aircraft holds. (--png is the
// window program's: it draws the plots.)
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/file_writer.h"
#include "aircraft/open_save.h"
#include "editor/cli/console.h"
#include "editor/cli/headless.h"
#include "editor/tables/aircraft_tables.h"

namespace tavo32::cli {

int TablesCommand(const command_line::TablesArgs& args) {
  const std::string& file = args.file;
  const bool csv = args.csvDir.has_value();
  const std::string dir = args.csvDir.value_or("");
  AircraftModel model;
  const OpenResult opened = OpenAircraftFile(file, model);
  if (!opened.ok()) {
    PutLine(stderr, file + ": " + OpenFailureText(opened));
    return 1;
  }
  const auto held = tables::TablesHeld(model);
  if (held.empty()) {
    PutLine(stderr, file + ": " + tables::NoTablesText(model));
    return 0;
  }
  if (!csv) {
    // Without an output folder: the list of tables.
    for (const tables::AircraftTable* table : held) PutLine(stdout, tables::TableTitle(*table, model));
    return 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (std::error_code isFolder; !std::filesystem::is_directory(dir, isFolder)) {
    // create_directories reports nothing for an existing file of that name.
    PutLine(stderr, "tavo32 tables: cannot create " + dir + ": " + (ec ? ec.message() : std::string("it is a file")));
    return 1;
  }
  int status = 0;
  for (const tables::AircraftTable* table : held) {
    const std::filesystem::path path = std::filesystem::path(dir) / ("table" + std::string(table->id) + ".csv");
    const std::string text = tables::TableCsv(*table, model);
    const WriteOutcome written =
        WriteFileSafely(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written.ok) {
      PutLine(stderr, "tavo32 tables: " + written.Message());
      status = 1;
    } else {
      PutLine(stdout, path.string());
    }
  }
  return status;
}

}  // namespace tavo32::cli
