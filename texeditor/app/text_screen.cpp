/*
 * Puts the same lines on the console and on the drawn screen, and supplies the callback that runs
 * while a child program is waited for.
 */
#include "texeditor/app/text_screen.h"

#include <cstdio>
#include <string>

namespace texfab {
namespace {

constexpr std::uint16_t kTextColour = 31;
constexpr std::uint16_t kNoteColour = 20;
constexpr int kMargin = 4;

}  // namespace

void PrintOnTextScreen(Program& program, std::string_view consoleText, std::string_view windowNote) {
  std::fwrite(consoleText.data(), 1, consoleText.size(), stdout);
  // Without the flush the lines could stay in this process's buffer and come out after the child's
  // own output.
  std::fflush(stdout);

  TextWindow& text = program.screen().text;
  text.SetWindow(kMargin, kMargin, platform::kScreenWidth - 2 * kMargin,
                 platform::kScreenHeight - 2 * kMargin);
  text.SetAlignment(Align::kLeft);
  int y = 0;
  std::string_view rest = consoleText;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    text.DrawText(0, y, rest.substr(0, end), kTextColour);
    y += text.FontHeight();
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // y already stands one row below the last line, so adding a font height leaves one blank row
  // above the note.
  if (!windowNote.empty()) text.DrawText(0, y + text.FontHeight(), windowNote, kNoteColour);
}

platform::WhileChildRuns ServeWindowWhileChildRuns(Program& program) {
  if (program.screen().machine.IsHeadless()) return {};
  // The callback holds a reference, so it must not outlive program.
  return [&program] { program.screen().machine.ServeWhileChildRuns(); };
}

}  // namespace texfab
