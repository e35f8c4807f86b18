// Arbitrary bytes opened into one editor as the Open command does (the model
// and the window carry over from input to input, as in a long session), then
// the parameter report of whatever the editor and the model hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "aircraft/open_save.h"
#include "editor/commands/editor_app.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/commands/print_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo32;
  static commands::HeadlessEditor editor(toolkit::Locale::English(), "");
  AircraftModel& model = editor.Model();
  const OpenResult opened = OpenAircraft(std::span<const std::uint8_t>(data, size), model);
  if (opened.ok()) {
    tabs::FillContext fill(editor.MainForm(), model, editor.Boxes(), editor.Locale(),
                           {"/fuzz/FUZZ.AIR", static_cast<std::int64_t>(size)});
    tabs::FillAllTabs(fill, model.FileVersion);
  }
  editor.Dialogs().ClearRecords();
  const auto text = commands::BuildEditorReport(model, editor.MainForm(), &editor.App().CalcForm(), editor.Boxes(),
                                                editor.Locale(), "fuzz.air");
  if (text && !text->ends_with("End of FUZZ.AIR file.\r\n")) std::abort();
  return 0;
}
