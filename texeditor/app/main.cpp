#include <cstdio>
#include <new>

#include "texeditor/app/startup.h"
#include "texeditor/platform/user_locale.h"
#include "texture/file_writer.h"

int main(int argc, char** argv) {
  texfab::IgnoreFileSizeSignal();
  texfab::platform::UseUserLocale();
  try {
    return texfab::RunTexfab(argc, argv);
  } catch (const std::bad_alloc&) {
    // An allocation that no dialog caught ends the program with the start-up failure's form.
    std::fputs("Memory full.\n", stdout);
    return 1;
  }
}
