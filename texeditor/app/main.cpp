#include <clocale>
#include <cstdio>
#include <new>

#include "texeditor/app/startup.h"
#include "texture/file_writer.h"

int main(int argc, char** argv) {
  texfab::IgnoreFileSizeSignal();
  // The window library converts the UTF-8 title through the user's character set; number texts
  // (panels, files) keep their C forms whatever the locale says.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  try {
    return texfab::RunTexfab(argc, argv);
  } catch (const std::bad_alloc&) {
    // An allocation that no dialog caught ends the program with the start-up failure's form.
    std::fputs("Memory full.\n", stdout);
    return 1;
  }
}
