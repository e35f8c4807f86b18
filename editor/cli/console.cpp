/*
 * Text is rewritten byte by byte into a form a terminal can show, then written through C stdio
 * with its newline added.
 */
#include "editor/cli/console.h"

namespace tavo32::cli {

std::string ConsoleText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      out += '\n';
      // Takes the LF of a CR LF pair too, so the pair gives one newline.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7F)) {
      // Bytes from 0x80 up also pass unchanged, keeping UTF-8 sequences whole.
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

void PutLine(std::FILE* to, std::string_view text) {
  const std::string shown = ConsoleText(text);
  if (to == stderr) std::fflush(stdout);
  std::fwrite(shown.data(), 1, shown.size(), to);
  std::fputc('\n', to);
}

}  // namespace tavo32::cli
