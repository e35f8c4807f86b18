/*
 * Sets the process locale from the environment, then adjusts number and character handling.
 */
#include "texeditor/platform/user_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace texfab::platform {

void UseUserLocale() {
  std::setlocale(LC_ALL, "");
  // Must follow the LC_ALL call, which sets this category too and would overwrite it.
  std::setlocale(LC_NUMERIC, "C");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype != nullptr && (std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

}  // namespace texfab::platform
