#include <cstring>

#include "aircraft/cli/headless.h"
#include "editor/gui_entry.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "screenshot") == 0) return tavo32::RunScreenshots(argc, argv);
  if (auto status = tavo32::cli::RunHeadlessCommand(argc, argv)) return *status;
  return tavo32::RunGui(argc, argv);
}
