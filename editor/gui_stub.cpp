/*
 * Answers RunGui with a message on stderr and status 1.
 */
#include <cstdio>

#include "editor/gui_entry.h"

namespace tavo32 {

int RunGui(int, char**) {
  std::fputs("tavo32: the editor window is not built yet\n", stderr);
  return 1;
}

}  // namespace tavo32
